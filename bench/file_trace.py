"""The flushes and the bytes written of a program, from strace started
with it: only the calls counted stop it (seccomp), its file descriptors are
shown with their paths (-y), so that the directory's own flush is told apart
and its writes to the terminal are left out, and each call has its time, so
that those of the start are left out too."""

import os
import re
import tempfile
import time

FLUSHES = {"fsync", "fdatasync"}
# Each writing call, and which of its file descriptors is the one written.
WRITES = {"write": 0, "pwrite64": 0, "writev": 0, "pwritev": 0, "pwritev2": 0, "sendfile": 0, "copy_file_range": 1}
_LINE = re.compile(r"^(?:\d+ +)?(\d+\.\d+) (\w+)\((.*)\) += (-?\d+)")
_DESCRIPTOR = re.compile(r"\d+<([^>]*)>")


class FileTrace:
    """What the program did to the files of `directory` from `start` on:
    read once it has ended."""

    def __init__(self, directory):
        self.directory = os.path.realpath(directory)
        descriptor, self._log = tempfile.mkstemp(prefix="hotel-strace-")
        os.close(descriptor)
        self._since = None

    def argv(self, program):
        calls = ",".join(sorted(FLUSHES | set(WRITES)))
        return ["strace", "-f", "--seccomp-bpf", "-qq", "-ttt", "-y", "-s", "0", "-o", self._log,
                "-e", f"trace={calls}", program]

    def start(self):
        """From now on, the program waiting for a key."""
        self._since = time.time()

    def figures(self):
        """The flushes (`fsyncs`, of them `directory_fsyncs`) and the bytes
        written to the directory's files."""
        found = {"fsyncs": 0, "directory_fsyncs": 0, "bytes_written": 0}
        with open(self._log, errors="replace") as log:
            for line in log:
                match = _LINE.match(line)
                if not match or float(match.group(1)) < self._since:
                    continue
                _, call, args, result = match.groups()
                files = _DESCRIPTOR.findall(args)
                if call in FLUSHES:
                    found["fsyncs"] += 1
                    found["directory_fsyncs"] += files[:1] == [self.directory]
                elif call in WRITES and int(result) > 0 and len(files) > WRITES[call]:
                    if os.path.dirname(files[WRITES[call]]) == self.directory:
                        found["bytes_written"] += int(result)
        os.unlink(self._log)
        return found
