"""What stops the bench: a screen it did not expect, a step that changed
nothing, a figure that makes no sense. Figures measured on the wrong screen
would be printed as if they were right."""


class BenchFailure(Exception):
    pass
