// Running the pieces of a long search on several threads.  A search that
// splits its span into pieces casts each piece as values of its own, then
// prints the pieces' events in their order, so the listing is the one a
// single thread prints.
#pragma once

#include <functional>

// The threads a search may use: the machine's hardware threads, at most
// `cap` when cap > 0, never fewer than one.
int search_thread_count(int cap);

// Calls work(0) .. work(count - 1), each exactly once, on up to `threads`
// threads (the calling thread among them), and returns when all are done.
// Pieces are handed out in order as threads become free.  The first
// exception a piece throws is rethrown here once every thread has stopped.
void run_pieces(int count, int threads, const std::function<void(int)>& work);
