"""The fewest bytes that could turn one shown screen into the next on a
given terminal: every changed cell, for each run of changed cells the
cheapest cursor move to its start (or rewriting the unchanged cells on the
way), each change of colour among the changed cells, and the move to where
the cursor is shown. Blanks need no colour, and erasing or repeating
strings are not counted, so a program may do better than this.
"""

INF = float("inf")


class LowerBound:
    def __init__(self, caps, rows=25, cols=80):
        self.caps, self.rows, self.cols = caps, rows, cols
        single = caps["single"]
        self.single = {k: (INF if v is None else v) for k, v in single.items()}

    def _cap(self, name, n):
        table = self.caps[name]
        value = table[n] if n < len(table) else None
        return INF if value is None else value

    def _vertical(self, r0, r):
        if r == r0:
            return 0
        best = self._cap("vpa", r)
        if r > r0:
            best = min(best, self._cap("cud", r - r0), (r - r0) * self.single["cud1"])
        else:
            best = min(best, self._cap("cuu", r0 - r), (r0 - r) * self.single["cuu1"])
        return best

    def _horizontal(self, c0, c, rewrite):
        if c == c0:
            return 0
        best = self._cap("hpa", c)
        forward_from_start = 0 if c == 0 else min(self._cap("cuf", c), c * self.single["cuf1"], rewrite(0, c))
        best = min(best, self.single["cr"] + forward_from_start)
        if c > c0:
            best = min(best, self._cap("cuf", c - c0), (c - c0) * self.single["cuf1"], rewrite(c0, c))
        else:
            best = min(best, self._cap("cub", c0 - c), (c0 - c) * self.single["cub1"])
        return best

    def move(self, r0, c0, r, c, rewrite):
        if (r0, c0) == (r, c):
            return 0
        if c0 == self.cols:
            if (r, c) == (r0 + 1, 0):
                return 0  # the terminal wraps by itself
            c0 = self.cols - 1
        best = self.caps["cup"][r][c] or INF
        if (r, c) == (0, 0):
            best = min(best, self.single["home"])
        row_rewrite = lambda a, b: rewrite(r, a, b)
        return min(best, self._vertical(r0, r) + self._horizontal(c0, c, row_rewrite))

    def recolour(self, cur, target):
        if cur == target:
            return 0
        fg, bold = target
        setaf = 0 if fg < 0 else self._cap("setaf", fg)
        options = [self.single["sgr0"] + (self.single["bold"] if bold else 0) + setaf]
        if self.caps["sgr_bold"] is not None and bold:
            options.append(self.caps["sgr_bold"] + setaf)
        if cur[1] == bold:
            options.append(setaf if fg >= 0 else self.single["op"])
        return min(options)

    def cost(self, before, after):
        """Bytes to go from screen `before` to screen `after` (Screen)."""
        width = [[len(look[0].encode()) for look in line] for line in after.looks]
        prefix = []
        for line in width:
            sums = [0]
            for w in line:
                sums.append(sums[-1] + w)
            prefix.append(sums)
        rewrite = lambda r, a, b: prefix[r][b] - prefix[r][a]

        total = 0
        r0, c0 = before.cursor
        style = before.style
        for r in range(self.rows):
            old, new = before.looks[r], after.looks[r]
            c = 0
            while c < self.cols:
                if old[c] == new[c]:
                    c += 1
                    continue
                total += self.move(r0, c0, r, c, rewrite)
                while c < self.cols and old[c] != new[c]:
                    look = new[c]
                    if len(look) > 1 and look[1:] != style:
                        total += self.recolour(style, look[1:])
                        style = look[1:]
                    total += width[r][c]
                    c += 1
                r0, c0 = r, c
        return total + self.move(r0, c0, *after.cursor, rewrite)
