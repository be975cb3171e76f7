#!/usr/bin/python3
"""Charts for a file of births, cast on a dask.distributed cluster.

usage: dask_charts.py INPUT OUTPUT [--scheduler ADDRESS] [--workers N] [--chunk N]

INPUT is a JSON Lines file of batch requests, or a CSV file (a name ending
in .csv) whose header row names the fields; OUTPUT gets one JSON line per
request, in order, with the same data as `orrerium --batch` (or
`--batch-csv`) writes: the chart JSON with its "id", or an error object
with the id and the line of the request in INPUT.

Without --scheduler the script starts a local cluster of --workers worker
processes (default: one per processor).  With --scheduler tcp://HOST:8786
it uses a running cluster; every worker must then be able to import the
module orrerium (installed by cmake --install, or found through PYTHONPATH).
"""
import argparse
import csv
import json
import os


def read_requests(path):
    """(line number, request) pairs: a request is a dict, or the text of a
    JSON Lines line that is not JSON (the worker reports it)."""
    pairs = []
    with open(path, newline="", encoding="utf-8") as f:
        if path.lower().endswith(".csv"):
            reader = csv.reader(f)
            header = None
            start = 1
            for record in reader:
                line, start = start, reader.line_num + 1
                if record == [] or record == [""]:
                    continue
                if header is None:
                    header = [h.strip() for h in record]
                    continue
                request = {}
                for name, cell in zip(header, record):
                    if cell and name and name not in request:
                        request[name] = cell
                if len(record) > len(header):
                    request["(cell beyond the header)"] = ""
                pairs.append((line, request))
        else:
            for line, text in enumerate(f, 1):
                if text.strip(" \t\r\n") == "":
                    continue
                text = text.rstrip("\n")
                try:
                    pairs.append((line, json.loads(text)))
                except ValueError:
                    pairs.append((line, text))
    return pairs


def cast_chunk(chunk):
    """Runs on a worker: the result lines of (line, request) pairs, written
    there so that the client only joins texts."""
    import orrerium

    texts = [r if isinstance(r, str) else json.dumps(r) for _, r in chunk]
    results = orrerium.batch(texts)
    for (line, _), result in zip(chunk, results):
        if "error" in result and "program" not in result:
            result["line"] = line
    return "".join(json.dumps(result, ensure_ascii=False) + "\n" for result in results)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("input")
    parser.add_argument("output")
    parser.add_argument("--scheduler", help="address of a running scheduler (default: a local cluster)")
    parser.add_argument("--workers", type=int, default=os.cpu_count(), help="workers of the local cluster")
    parser.add_argument("--chunk", type=int, default=250, help="requests per task")
    args = parser.parse_args()

    from dask.distributed import Client, LocalCluster

    pairs = read_requests(args.input)
    chunks = [pairs[k:k + args.chunk] for k in range(0, len(pairs), args.chunk)]
    if args.scheduler:
        cluster = None
        client = Client(args.scheduler)
    else:
        cluster = LocalCluster(n_workers=args.workers, threads_per_worker=1, processes=True,
                               dashboard_address=None)
        client = Client(cluster)
    try:
        futures = client.map(cast_chunk, chunks, pure=False)
        with open(args.output, "w", encoding="utf-8") as out:
            for k in range(len(futures)):
                out.write(futures[k].result())
                # The written result is let go, so that the workers do not
                # keep every chunk's text to the end.
                futures[k] = None
    finally:
        client.close()
        if cluster:
            cluster.close()


if __name__ == "__main__":
    main()
