"""A small terminal emulator: enough of ECMA-48 and the xterm, screen and
linux extensions that curses sends to keep the cells of the screen the
program shows, so that two successive screens can be compared cell by cell.
"""

BLANK = " "


class Cell:
    __slots__ = ("ch", "fg", "bold")

    def __init__(self, ch=BLANK, fg=-1, bold=False):
        self.ch, self.fg, self.bold = ch, fg, bold

    def style(self):
        return (self.fg, self.bold)

    def looks(self):
        # A blank shows nothing of its colour: the background never changes.
        return (BLANK,) if self.ch == BLANK else (self.ch, self.fg, self.bold)


class TerminalModel:
    def __init__(self, rows=25, cols=80):
        self.rows, self.cols = rows, cols
        self.fg, self.bold = -1, False
        self.row = self.col = 0
        self.pending_wrap = False
        self.top, self.bottom = 0, rows - 1
        self.saved = (0, 0)
        self.last_char = BLANK
        self.corner_written = False
        self.scrolled = False
        self.cells = [[Cell() for _ in range(cols)] for _ in range(rows)]
        self._state = self._ground
        self._utf8 = b""
        self._need = 0
        self._seq = ""

    # -- what the program showed -------------------------------------------
    def snapshot(self):
        return Screen([[c.looks() for c in line] for line in self.cells],
                      [[c.style() for c in line] for line in self.cells],
                      (self.row, min(self.col, self.cols - 1)), (self.fg, self.bold))

    def text(self):
        return "\n".join("".join(c.ch for c in line) for line in self.cells)

    # -- input ---------------------------------------------------------------
    def feed(self, data: bytes):
        for byte in data:
            self._state(byte)

    def _ground(self, b):
        if self._need:
            self._utf8 += bytes([b])
            self._need -= 1
            if self._need == 0:
                self._print(self._utf8.decode("utf-8", "replace"))
            return
        if b == 0x1B:
            self._state = self._escape
        elif b < 0x20 or b == 0x7F:
            self._control(b)
        elif b < 0x80:
            self._print(chr(b))
        elif b >= 0xC0:
            self._utf8 = bytes([b])
            self._need = 1 if b < 0xE0 else 2 if b < 0xF0 else 3
        else:
            self._print("\ufffd")

    def _control(self, b):
        if b == 0x0D:
            self.col, self.pending_wrap = 0, False
        elif b in (0x0A, 0x0B, 0x0C):
            self._index()
        elif b == 0x08:
            self.col, self.pending_wrap = max(0, self.col - 1), False
        elif b == 0x09:
            self.col = min(self.cols - 1, (self.col // 8 + 1) * 8)
        # BEL, SO, SI and the rest change no cell.

    def _escape(self, b):
        c = chr(b)
        if c == "[":
            self._seq, self._state = "", self._csi
            return
        if c == "]":
            self._state = self._osc
            return
        if c in "()*+":
            self._state = self._charset
            return
        self._state = self._ground
        if c == "7":
            self.saved = (self.row, self.col)
        elif c == "8":
            self.row, self.col = self.saved
            self.pending_wrap = False
        elif c == "M":
            self._reverse_index()
        elif c == "D":
            self._index()
        elif c == "E":
            self.col = 0
            self._index()
        elif c == "c":
            self.__init__(self.rows, self.cols)

    def _charset(self, b):
        self._state = self._ground

    def _osc(self, b):
        if b == 0x07:
            self._state = self._ground
        elif b == 0x1B:
            self._state = self._osc_escape

    def _osc_escape(self, b):
        self._state = self._ground

    def _csi(self, b):
        if 0x40 <= b <= 0x7E:
            self._state = self._ground
            self._dispatch(self._seq, chr(b))
        else:
            self._seq += chr(b)

    # -- cells ---------------------------------------------------------------
    def _print(self, ch):
        if self.pending_wrap:
            self.col, self.pending_wrap = 0, False
            self._index()
        cell = self.cells[self.row][self.col]
        cell.ch, cell.fg, cell.bold = ch, self.fg, self.bold
        self.last_char = ch
        if self.row == self.rows - 1 and self.col == self.cols - 1:
            self.corner_written = True
        if self.col == self.cols - 1:
            self.pending_wrap = True
        else:
            self.col += 1

    def _blank(self, row, start, end):
        for cell in self.cells[row][start:end]:
            cell.ch, cell.fg, cell.bold = BLANK, -1, False

    def _index(self):
        self.pending_wrap = False
        if self.row == self.bottom:
            self._scroll_up(self.top, self.bottom, 1)
        elif self.row < self.rows - 1:
            self.row += 1

    def _reverse_index(self):
        self.pending_wrap = False
        if self.row == self.top:
            self._scroll_down(self.top, self.bottom, 1)
        elif self.row > 0:
            self.row -= 1

    def _scroll_up(self, top, bottom, n):
        self.scrolled = True
        for _ in range(n):
            del self.cells[top]
            self.cells.insert(bottom, [Cell() for _ in range(self.cols)])

    def _scroll_down(self, top, bottom, n):
        self.scrolled = True
        for _ in range(n):
            del self.cells[bottom]
            self.cells.insert(top, [Cell() for _ in range(self.cols)])

    def _dispatch(self, seq, final):
        private = seq[:1] in ("?", ">", "!", "=")
        if private or any(ch in seq for ch in " !\"#$%&'"):
            return  # modes and resets that change no cell
        args = [int(p) if p.isdigit() else 0 for p in seq.split(";")] if seq else []
        n = max(1, args[0]) if args else 1

        def arg(i, default):
            return args[i] if len(args) > i and args[i] else default

        if final != "b" and final != "m":
            self.pending_wrap = False
        if final == "m":
            self._sgr(args or [0])
        elif final in "Hf":
            self.row = min(self.rows, arg(0, 1)) - 1
            self.col = min(self.cols, arg(1, 1)) - 1
        elif final == "A":
            self.row = max(0, self.row - n)
        elif final == "B":
            self.row = min(self.rows - 1, self.row + n)
        elif final == "C":
            self.col = min(self.cols - 1, self.col + n)
        elif final == "D":
            self.col = max(0, self.col - n)
        elif final == "G" or final == "`":
            self.col = min(self.cols, n) - 1
        elif final == "d":
            self.row = min(self.rows, n) - 1
        elif final == "K":
            mode = args[0] if args else 0
            start, end = {0: (self.col, self.cols), 1: (0, self.col + 1)}.get(mode, (0, self.cols))
            self._blank(self.row, start, end)
        elif final == "J":
            mode = args[0] if args else 0
            if mode == 0:
                self._blank(self.row, self.col, self.cols)
                rows = range(self.row + 1, self.rows)
            elif mode == 1:
                self._blank(self.row, 0, self.col + 1)
                rows = range(0, self.row)
            else:
                rows = range(self.rows)
            for r in rows:
                self._blank(r, 0, self.cols)
        elif final == "X":
            self._blank(self.row, self.col, min(self.cols, self.col + n))
        elif final == "b":
            for _ in range(n):
                self._print(self.last_char)
        elif final == "@":
            line = self.cells[self.row]
            for _ in range(min(n, self.cols - self.col)):
                line.pop()
                line.insert(self.col, Cell())
        elif final == "P":
            line = self.cells[self.row]
            for _ in range(min(n, self.cols - self.col)):
                del line[self.col]
                line.append(Cell())
        elif final == "L" and self.top <= self.row <= self.bottom:
            self._scroll_down(self.row, self.bottom, n)
        elif final == "M" and self.top <= self.row <= self.bottom:
            self._scroll_up(self.row, self.bottom, n)
        elif final == "S":
            self._scroll_up(self.top, self.bottom, n)
        elif final == "T":
            self._scroll_down(self.top, self.bottom, n)
        elif final == "r":
            self.top = arg(0, 1) - 1
            self.bottom = min(self.rows, arg(1, self.rows)) - 1
            self.row = self.col = 0

    def _sgr(self, args):
        i = 0
        while i < len(args):
            a = args[i]
            if a == 0:
                self.fg, self.bold = -1, False
            elif a == 1:
                self.bold = True
            elif a == 22:
                self.bold = False
            elif 30 <= a <= 37:
                self.fg = a - 30
            elif a == 39:
                self.fg = -1
            elif 90 <= a <= 97:
                self.fg = a - 90 + 8
            elif a == 38 and i + 2 < len(args) and args[i + 1] == 5:
                self.fg = args[i + 2]
                i += 2
            i += 1


class Screen:
    """One shown screen: what each cell looks like, the style each carries
    on the terminal, where the cursor is and the style in effect."""

    def __init__(self, looks, styles, cursor, style):
        self.looks, self.styles, self.cursor, self.style = looks, styles, cursor, style

    def __eq__(self, other):
        return self.looks == other.looks and self.cursor == other.cursor
