"""A program on a pseudo-terminal of its own, fed one key at a time.

After each key the session waits until the program has read it, has gone
back to blocking for the next one, and every byte it wrote has arrived: the
kernel says so (input queue, the blocking system call, bytes written), so
no wait depends on how fast the machine is.
"""

import fcntl
import os
import platform
import select
import signal
import struct
import subprocess
import termios
import time

import hotel_files
from failure import BenchFailure
from terminal_model import TerminalModel

# Seconds: far more than any screen takes, even under callgrind with the
# largest files; a program that never waits for a key fails the bench.
LONGEST_WAIT = 120
# The system calls the program blocks in while it waits for a key.
_POLL_CALLS = {"x86_64": {7, 271, 23, 270}, "aarch64": {73, 72}}.get(platform.machine(), set())


def _queued(fd):
    return struct.unpack("i", fcntl.ioctl(fd, termios.FIONREAD, b"\0\0\0\0"))[0]


class PtySession:
    def __init__(self, argv, term, cwd, rows=25, cols=80, stderr=subprocess.DEVNULL, under_tracer=False,
                 screen=True):
        """With `under_tracer`, argv starts a tracer whose child is the
        program, argv's last: the waits and counters are the child's.
        Without `screen`, what it shows is not kept (a long run of keys
        would keep it all)."""
        self.master, self.slave = os.openpty()
        fcntl.ioctl(self.slave, termios.TIOCSWINSZ, struct.pack("HHHH", rows, cols, 0, 0))
        env = {k: v for k, v in os.environ.items() if not k.startswith(("LC_", "NCURSES", "TMUX", "COLUMNS", "LINES"))}
        env.update(TERM=term, LANG="C.UTF-8", HOTEL_TEST_CLOCK=hotel_files.CLOCK)
        self.started = time.perf_counter()
        self.process = subprocess.Popen(argv, stdin=self.slave, stdout=self.slave, stderr=stderr,
                                        cwd=cwd, env=env, start_new_session=True)
        os.set_blocking(self.master, False)
        self._pid = self._child() if under_tracer else self.process.pid
        self.received = 0
        self.writes_seen = 0
        self.read_wanted = 0
        # Fed only when asked what the screen shows: a timed wait must not
        # pay for the model.
        self._screen = TerminalModel(rows, cols) if screen else None
        self._unseen = []

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.close()

    def _child(self):
        """The tracer's child once it has become the program, its last
        argument (a tracer may start others first, to try itself)."""
        program = os.path.realpath(self.process.args[-1])
        deadline = time.monotonic() + 10
        while self.process.poll() is None and time.monotonic() < deadline:
            with open(f"/proc/{self.process.pid}/task/{self.process.pid}/children") as f:
                for child in f.read().split():
                    try:
                        if os.readlink(f"/proc/{child}/exe") == program:
                            return int(child)
                    except OSError:
                        pass
            time.sleep(0.001)
        raise BenchFailure(f"{self.process.args[0]} started no {program}")

    @property
    def pid(self):
        return self._pid

    def _io(self):
        fields = {}
        with open(f"/proc/{self.pid}/io") as f:
            for line in f:
                key, value = line.split(":")
                fields[key] = int(value)
        return fields

    def _blocked_for_key(self):
        if _queued(self.slave) != 0:
            return False
        try:
            with open(f"/proc/{self.pid}/syscall") as f:
                fields = f.read().split()
        except OSError:
            return False
        if not fields or not fields[0].isdigit() or int(fields[0]) not in _POLL_CALLS:
            return False
        # poll(2) with no time limit, not curses looking whether a key is there
        return int(fields[0]) != 7 or int(fields[3], 16) & 0xFFFFFFFF == 0xFFFFFFFF

    def read_available(self):
        chunks = []
        while True:
            try:
                chunk = os.read(self.master, 65536)
            except (BlockingIOError, OSError):
                break
            if not chunk:
                break
            chunks.append(chunk)
        data = b"".join(chunks)
        self.received += len(data)
        if data and self._screen:
            self._unseen.append(data)
        return data

    def settle(self, spin=False, all_output=True):
        """Waits until the program blocks for the next key with all its
        output read; returns that output and the number of write calls.
        Spinning notices the end sooner, for timing. Under a tool that
        writes for itself, all_output=False waits for the block alone."""
        out = []
        stray_since = None
        given_up = time.monotonic() + LONGEST_WAIT
        while True:
            if time.monotonic() > given_up:
                raise BenchFailure(f"no wait for a key within {LONGEST_WAIT} s; the screen:\n{self.screen_text()}")
            if self.process.poll() is not None:
                out.append(self.read_available())
                break
            select.select([self.master], [], [], 0 if spin else 0.001)
            out.append(self.read_available())
            if not self._blocked_for_key():
                stray_since = None
                continue
            io = self._io()
            if io["rchar"] < self.read_wanted:
                continue
            if not all_output or self.received >= io["wchar"]:
                out.append(self.read_available())
                if self._blocked_for_key():
                    break
            # Bytes written elsewhere (a tool's own log) never reach us.
            stray_since = stray_since or time.monotonic()
            if time.monotonic() - stray_since > 2.0:
                break
        writes = self._io()["syscw"] if self.process.poll() is None else self.writes_seen
        calls, self.writes_seen = writes - self.writes_seen, writes
        return b"".join(out), calls

    def send(self, keys: bytes):
        # The keys reach the program's input queue a moment after this
        # write: until it has read them, its wait is the old one.
        self.read_wanted = self._io()["rchar"] + len(keys)
        os.write(self.master, keys)

    def press(self, keys, shown=None, all_output=True):
        """Sends each key once the program waits for it; with `shown`, the
        screen must show that text after the last."""
        for key in keys:
            self.send(key)
            self.settle(all_output=all_output)
        if shown is not None:
            self.expect(shown)

    def screen_text(self):
        if not self._screen:
            return "(not kept)"
        self._screen.feed(b"".join(self._unseen))
        self._unseen = []
        return self._screen.text()

    def expect(self, text):
        """The screen shows this text, or does within a few seconds: a wait
        for the program's block alone may come before its last bytes."""
        given_up = time.monotonic() + 5
        while text not in self.screen_text():
            if time.monotonic() > given_up:
                raise BenchFailure(f"{text!r} is not on the screen:\n{self.screen_text()}")
            time.sleep(0.001)
            self.read_available()

    def io(self):
        """The program's read and write counters (/proc/PID/io: rchar,
        syscr...), its files and its terminal together."""
        return self._io()

    def memory_kib(self):
        with open(f"/proc/{self.pid}/status") as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
        return 0

    def close(self, timeout=30):
        if self.process.poll() is None:
            # A tracer ends with its program.
            try:
                os.kill(self.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
        try:
            self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        self.read_available()
        os.close(self.master)
        os.close(self.slave)
