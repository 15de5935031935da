"""Instructions counted by valgrind's callgrind while the program, on a
pseudo-terminal of its own, is fed keys. A profile is dumped each time the
program is about to poll, so what a key cost is the sum of the dumps made
from its arrival until the program waits for the next one."""

import os
import pathlib
import re
import shutil
import tempfile

from pty_session import PtySession


def _total(path):
    text = pathlib.Path(path).read_text(errors="replace")
    match = re.search(r"^(?:totals|summary):\s+(\d+)", text, re.M)
    return int(match.group(1)) if match else 0


class KeyProfile:
    """The program under callgrind. `start_up` holds what it cost to reach
    its first wait for a key (its first frame sent)."""

    def __init__(self, hotel, term, directory):
        self._work = tempfile.mkdtemp(prefix="hotel-callgrind-")
        self._log = open(os.path.join(self._work, "log"), "w")
        argv = ["valgrind", "--tool=callgrind", "-q", f"--callgrind-out-file={self._work}/out",
                "--dump-before=poll", hotel]
        self.session = PtySession(argv, term, directory, stderr=self._log)
        self._counted = 0
        # Its own dumps are written beside the terminal's bytes: each wait
        # is for the program's block alone.
        self.session.settle(all_output=False)
        self.start_up = self._new_dumps()

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.session.close(timeout=300)
        self._log.close()
        shutil.rmtree(self._work, ignore_errors=True)

    def _new_dumps(self):
        dumps = sorted(pathlib.Path(self._work).glob("out.*"), key=lambda p: int(p.suffix[1:]))
        found = sum(_total(dump) for dump in dumps[self._counted:])
        self._counted = len(dumps)
        return found

    def press(self, keys, shown=None):
        """The instructions of these keys, each sent once the program
        waits, until it waits after the last."""
        self.session.press(keys, shown, all_output=False)
        return self._new_dumps()
