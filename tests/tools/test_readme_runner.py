#!/usr/bin/env python3
"""The README test catches what it must: runs run_readme_commands.py on
tests/data/readme/faults.md and checks that exactly the faulty commands are
reported, and that the marks, continuations and here-documents work.

usage: test_readme_runner.py BUILD_DIR
"""
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURE = os.path.join(HERE, "..", "data", "readme", "faults.md")

# Line number of the command: what the report must say about it.
EXPECTED_FAILURES = {
    7: "exited with status 1",
    9: "exited with status 0, but the README shows it as an error",
    11: "did not write never.png",
    12: "did not write never.txt",
    13: "exited with status 1",
}


def main():
    build = sys.argv[1]
    run = subprocess.run([sys.executable, os.path.join(HERE, "run_readme_commands.py"), FIXTURE, build,
                          "--no-window"], capture_output=True, text=True)
    out = run.stdout
    problems = []
    if run.returncode != 1:
        problems.append("exit status %d, expected 1" % run.returncode)
    failed = {int(m.group(1)): m.group(2) for m in re.finditer(r"^faults\.md:(\d+): FAILED: (.*)$", out, re.M)}
    for line, text in EXPECTED_FAILURES.items():
        if line not in failed:
            problems.append("line %d was not reported" % line)
        elif text not in failed[line]:
            problems.append("line %d: %r does not say %r" % (line, failed[line], text))
    for line in sorted(set(failed) - set(EXPECTED_FAILURES)):
        problems.append("line %d reported: %s" % (line, failed[line]))
    for wanted in ("faults.md:21: not run (shows the mark)", "faults.md:22: not run (no reason given)",
                   "faults.md:29: ok", "faults.md:20: ok", "faults.md:14: ok"):
        if wanted not in out:
            problems.append("missing: " + wanted)
    if "faults.md:25" in out:
        problems.append("the text block was run")
    if not re.search(r"^12 README commands run, 6 failed$", out, re.M):
        problems.append("wrong totals")
    if problems:
        print(out)
        print("\n".join(problems))
        return 1
    print("the README test reports each fault of the fixture and nothing else")
    return 0


if __name__ == "__main__":
    sys.exit(main())
