"""The bench's tables, in Markdown: a label column, then figures aligned
right."""


def print_table(columns, rows):
    """`columns`: the headings, the label's first; `rows`: lists of texts
    in the same order."""
    widths = [max(len(str(row[i])) for row in [columns, *rows]) for i in range(len(columns))]

    def line(cells):
        texts = [f" {cells[0]:<{widths[0]}} "] + [f" {c:>{w}} " for c, w in zip(cells[1:], widths[1:])]
        return "|" + "|".join(texts) + "|"

    print(line(columns))
    print("|" + "|".join(["-" * (widths[0] + 2)] + ["-" * (w + 1) + ":" for w in widths[1:]]) + "|")
    for row in rows:
        print(line(row))
    print()


def ratio(large, small):
    return f"{large / small:.2f}" if small else "n/a"
