"""The lengths of the terminal's cursor and colour strings, from its
terminfo entry. Run as a script for one TERM (curses reads one entry per
process) and printed as JSON."""

import json
import os
import subprocess
import sys


def _dump(term, rows, cols):
    import curses

    curses.setupterm(term, os.open(os.devnull, os.O_WRONLY))

    def cap(name, *params):
        s = curses.tigetstr(name)
        if s is None:
            return None
        return len(curses.tparm(s, *params)) if params else len(s)

    def table(name, count, shift=0):
        return [cap(name, n + shift) for n in range(count)]

    colours = curses.tigetnum("colors")
    return {
        "cup": [[cap("cup", r, c) for c in range(cols)] for r in range(rows)],
        "hpa": table("hpa", cols), "vpa": table("vpa", rows),
        "cuf": table("cuf", cols), "cub": table("cub", cols),
        "cuu": table("cuu", rows), "cud": table("cud", rows),
        "single": {n: cap(n) for n in ("cuf1", "cub1", "cuu1", "cud1", "cr", "home", "sgr0", "op", "bold")},
        "sgr_bold": cap("sgr", 0, 0, 0, 0, 0, 1, 0, 0, 0),
        "setaf": table("setaf", min(colours, 16)) if colours > 0 else [],
    }


def load(term, rows=25, cols=80):
    out = subprocess.run([sys.executable, __file__, term, str(rows), str(cols)],
                         check=True, capture_output=True, text=True).stdout
    return json.loads(out)


if __name__ == "__main__":
    print(json.dumps(_dump(sys.argv[1], int(sys.argv[2]), int(sys.argv[3]))))
