// A JSON value written part by part to a receiver: the text the program
// writes (JsonTextSink), or a recording played back later into another
// receiver (JsonRecording), such as one that builds another language's
// values without reading the text back.  A receiver gets a well-formed
// sequence: an object is begin_object, a key and one value for each
// member, then end_object; a list is begin_list, its values, end_list.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class JsonSink {
public:
    virtual ~JsonSink() = default;
    // With on_lines each member goes on a line of its own in the text (an
    // object inside one on a single line stays on that line).
    virtual void begin_object(bool on_lines = false) = 0;
    // The same when the count of the object's members is known ahead (a
    // recording plays its objects so): a receiver may make room for them.
    virtual void begin_sized_object(bool on_lines, std::size_t members) {
        (void)members;
        begin_object(on_lines);
    }
    virtual void end_object() = 0;
    // A list's entries go on lines of their own when the list is a member
    // of an object on lines (or stands alone), else on its line.
    virtual void begin_list() = 0;
    virtual void end_list() = 0;
    // The key of the next value: one of the program's plain names, written
    // as it is, which lives as long as the program (a literal).
    virtual void key(const char* name) = 0;
    virtual void number(double x) = 0;  // as json_number writes it
    virtual void integer(long n) = 0;
    virtual void text(std::string_view s) = 0;  // as json_quoted writes it
    virtual void boolean(bool b) = 0;
    virtual void null() = 0;
    // A value given as JSON text already (an id as its request wrote it).
    virtual void json(std::string_view value) = 0;

    // A member at once.
    void put_number(const char* name, double x) { key(name), number(x); }
    void put_number_if(const char* name, bool known, double x) { known ? put_number(name, x) : put_null(name); }
    void put_integer(const char* name, long n) { key(name), integer(n); }
    void put_text(const char* name, std::string_view s) { key(name), text(s); }
    void put_boolean(const char* name, bool b) { key(name), boolean(b); }
    void put_null(const char* name) { key(name), null(); }
};

// The JSON text: objects on lines indented by two spaces a level.
class JsonTextSink : public JsonSink {
public:
    std::string out;

    void begin_object(bool on_lines = false) override;
    void end_object() override { end('}'); }
    void begin_list() override;
    void end_list() override { end(']'); }
    void key(const char* name) override;
    void number(double x) override;
    void integer(long n) override;
    void text(std::string_view s) override;
    void boolean(bool b) override;
    void null() override;
    void json(std::string_view value) override;

private:
    struct Level {
        bool on_lines = false, list = false;
        int count = 0, indent = 0;
    };
    std::vector<Level> levels_;
    void separate(Level& level);
    void before_value();
    void open(bool on_lines, bool list, char bracket);
    void end(char bracket);
};

// The parts as they came, to be played into another receiver later (on
// another thread, or once a lock is taken).
class JsonRecording : public JsonSink {
public:
    void begin_object(bool on_lines = false) override;
    void end_object() override;
    void begin_list() override { add(LIST); }
    void end_list() override { add(END_LIST); }
    void key(const char* name) override;
    void number(double x) override;
    void integer(long n) override;
    void text(std::string_view s) override { add_text(TEXT, s); }
    void boolean(bool b) override { add(b ? YES : NO); }
    void null() override { add(NUL); }
    void json(std::string_view value) override { add_text(JSON, value); }

    // Room for so many parts and bytes of text without growing.
    void reserve(std::size_t parts, std::size_t text_bytes) {
        events_.reserve(parts);
        texts_.reserve(text_bytes);
    }
    void play(JsonSink& to) const;
    void clear();
    bool empty() const { return events_.empty(); }

private:
    enum Kind : std::uint8_t {
        OBJECT, OBJECT_ON_LINES, END_OBJECT, LIST, END_LIST, KEY, NUMBER, INTEGER, TEXT, YES, NO, NUL, JSON
    };
    struct Event {
        Kind kind;
        std::size_t length = 0;  // of a text, or an object's members
        union {
            double number;
            long integer;
            const char* name;
            std::size_t offset;  // of a text in texts_
        };
    };
    std::vector<Event> events_;
    std::string texts_;
    // The objects open while recording: their events (whose length becomes
    // their count of members).
    std::vector<std::size_t> open_;
    void add(Kind kind) {
        Event e;
        e.kind = kind;
        e.offset = 0;
        events_.push_back(e);
    }
    void add_text(Kind kind, std::string_view s);
};
