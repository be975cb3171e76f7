#!/usr/bin/env python3
"""Runs every command of the README's code blocks, in order, as a new user
would: in one fresh directory, with a fresh home directory, so that the only
files there are the ones the README itself makes.

usage: run_readme_commands.py README.md BUILD_DIR [--no-window] [--sanitized]

How the README is read (the same rules are in the README's "Contributing"
notes):

- Every line of an indented code block, and of a fenced block with no info
  string or with sh, bash, shell or console, is a shell command run by
  bash in the fresh directory.  A fenced block with another info string
  (```text, ```json) is not run.
- A line ending in a backslash continues on the next line; a here-document
  (cat > my.dat <<'EOF' ... EOF) belongs to the line that starts it, so a
  README can make the files its later commands read.
- A trailing comment is free text, except for two marks at its start:
  "# error: WHY" marks an example of an error: the command must exit with a
  non-zero status;  "# not run: WHY" leaves the command out (the reason is
  printed).
- Every other command must exit with status 0, and every file it names as
  written (after =o, =o0, _os, _od, _oj (not "-"), =Xo, or a ">") must exist
  and not be empty afterwards.
- `build/` in the fresh directory is the build tree under test.  The window
  program runs on Qt's offscreen platform; a window still open after a few
  seconds counts as shown and is closed.  With --no-window (no Qt) its
  commands are left out.  With --sanitized (a build with the address and
  undefined-behaviour sanitizers) the commands that load the Python module
  are left out: an instrumented module cannot be loaded into Debian's
  uninstrumented interpreter.

The exit status is 1 when any command failed; each failure is printed with
the command, its status, and the end of its output.
"""
import os
import re
import shlex
import signal
import subprocess
import sys
import tempfile

WINDOW_SECONDS = 4
COMMAND_TIMEOUT = 900
RUN_INFO = ("", "sh", "bash", "shell", "console")
# The switches that take the name of a file they write.
WRITE_SWITCH = re.compile(r"^(?:[-=_](?:o|o0|os|od|oj)|[-=]Xo)$")


class Command:
    def __init__(self, line_number, text, comment):
        self.line_number = line_number
        self.text = text
        self.comment = comment.strip()

    def mark(self):
        """("error" | "not run" | None, reason)"""
        m = re.match(r"(error|not run)\s*:\s*(.*)", self.comment)
        if not m:
            return None, ""
        return m.group(1), m.group(2)


def code_blocks(lines):
    """Yields (first line number, [lines]) of each code block that is run."""
    i = 0
    previous_blank = True
    while i < len(lines):
        line = lines[i]
        fence = re.match(r"^ {0,3}(```+|~~~+)\s*(\S*)", line)
        if fence:
            marker, info = fence.group(1), fence.group(2).lower()
            start = i + 1
            i += 1
            body = []
            while i < len(lines) and not lines[i].lstrip().startswith(marker):
                body.append(lines[i])
                i += 1
            i += 1
            if info in RUN_INFO:
                yield start + 1, body
            previous_blank = False
            continue
        if previous_blank and line.startswith("    ") and line.strip():
            start = i
            body = []
            while i < len(lines) and (lines[i].startswith("    ") or not lines[i].strip()):
                body.append(lines[i][4:])
                i += 1
            while body and not body[-1].strip():
                body.pop()
            yield start + 1, body
            previous_blank = True
            continue
        previous_blank = not line.strip()
        i += 1


def split_comment(line):
    """The command part and the comment of one shell line."""
    quote = None
    escaped = False
    for k, ch in enumerate(line):
        if escaped:
            escaped = False
        elif ch == "\\" and quote != "'":
            escaped = True
        elif quote:
            if ch == quote:
                quote = None
        elif ch in "'\"":
            quote = ch
        elif ch == "#" and (k == 0 or line[k - 1] in " \t"):
            return line[:k].rstrip(), line[k + 1:]
    return line.rstrip(), ""


def commands(readme_lines):
    for first, body in code_blocks(readme_lines):
        k = 0
        while k < len(body):
            number = first + k
            text, comment = split_comment(body[k])
            k += 1
            if not text.strip():
                continue
            while text.endswith("\\") and k < len(body):
                more, more_comment = split_comment(body[k])
                text = text[:-1] + " " + more.strip()
                comment = comment or more_comment
                k += 1
            here = re.search(r"<<-?\s*(['\"]?)(\w+)\1", text)
            if here:
                end = here.group(2)
                doc = []
                while k < len(body) and body[k].strip() != end:
                    doc.append(body[k])
                    k += 1
                k += 1
                text = text + "\n" + "\n".join(doc) + "\n" + end
            yield Command(number, text, comment)


def written_files(text, home):
    """The files a command line says it writes."""
    first_line = text.split("\n", 1)[0]
    lexer = shlex.shlex(first_line, posix=True, punctuation_chars=True)
    lexer.whitespace_split = True
    try:
        words = list(lexer)
    except ValueError:
        return []
    names = []
    for a, b in zip(words, words[1:]):
        if (WRITE_SWITCH.match(a) or a in (">", ">>")) and b != "-" \
                and not b.startswith(("&", "/dev/")):
            if b.startswith("~/"):
                b = os.path.join(home, b[2:])
            names.append(b)
    return names


def is_window(text):
    return re.search(r"(^|[\s/])orrerium-gui(\s|$)", text) is not None


def uses_python_module(text):
    return "PYTHONPATH=build/python" in text


def tail(data, count=12):
    lines = data.decode("utf-8", "replace").splitlines()
    return "\n".join("      " + x for x in lines[-count:])


def run(command, directory, environment):
    """(status or None when the window stayed open, stdout, stderr)"""
    window = is_window(command.text)
    process = subprocess.Popen(["bash", "-o", "pipefail", "-c", command.text], cwd=directory,
                               env=environment, stdin=subprocess.DEVNULL,
                               stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                               start_new_session=True)
    try:
        out, err = process.communicate(timeout=WINDOW_SECONDS if window else COMMAND_TIMEOUT)
        return process.returncode, out, err
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGTERM)
        try:
            out, err = process.communicate(timeout=10)
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, signal.SIGKILL)
            out, err = process.communicate()
        if window:
            return None, out, err
        return "timed out", out, err


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    readme, build = sys.argv[1], os.path.abspath(sys.argv[2])
    window_built = "--no-window" not in sys.argv[3:]
    sanitized = "--sanitized" in sys.argv[3:]
    with open(readme, encoding="utf-8") as f:
        lines = f.read().splitlines()

    with tempfile.TemporaryDirectory(prefix="readme-") as directory:
        home = os.path.join(directory, "home")
        os.mkdir(home)
        os.symlink(build, os.path.join(directory, "build"))
        environment = dict(os.environ)
        for name in ("ORRERIUM_NO_USER_DIRS", "ORRERIUM", "ORRE", "ORRE5.41F",
                     "XDG_CONFIG_HOME", "XDG_DATA_HOME", "SE_EPHE_PATH"):
            environment.pop(name, None)
        environment.update(HOME=home, QT_QPA_PLATFORM="offscreen", LC_ALL="C.UTF-8")

        failures = 0
        count = 0
        for command in commands(lines):
            mark, reason = command.mark()
            shown = command.text.split("\n", 1)[0]
            where = "%s:%d" % (os.path.basename(readme), command.line_number)
            if mark == "not run":
                print("%s: not run (%s): %s" % (where, reason or "no reason given", shown))
                if not reason:
                    failures += 1
                continue
            if is_window(command.text) and not window_built:
                print("%s: not run (the window program is not built): %s" % (where, shown))
                continue
            if uses_python_module(command.text) and sanitized:
                print("%s: not run (a sanitizer build's module needs an instrumented interpreter): %s"
                      % (where, shown))
                continue
            count += 1
            expected = written_files(command.text, home)
            for name in expected:
                path = os.path.join(directory, name)
                if os.path.isfile(path):
                    os.remove(path)
            status, out, err = run(command, directory, environment)
            problems = []
            if status == "timed out":
                problems.append("did not finish in %d seconds" % COMMAND_TIMEOUT)
            elif mark == "error":
                if status == 0:
                    problems.append("exited with status 0, but the README shows it as an error")
            elif status is not None and status != 0:
                problems.append("exited with status %d" % status)
            if mark != "error" and status != "timed out":
                for name in expected:
                    path = os.path.join(directory, name)
                    if not os.path.isfile(path) or os.path.getsize(path) == 0:
                        problems.append("did not write %s" % name)
            if problems:
                failures += 1
                print("%s: FAILED: %s\n    %s" % (where, "; ".join(problems), shown))
                if out:
                    print("    standard output ends:\n" + tail(out))
                if err:
                    print("    standard error ends:\n" + tail(err))
            else:
                note = " (window shown)" if status is None else ""
                print("%s: ok%s: %s" % (where, note, shown))
        print("%d README commands run, %d failed" % (count, failures))
        return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
