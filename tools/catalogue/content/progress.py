"""A progress bar on stderr when it is a terminal, a line now and then when it is not."""

import sys
import time


class Progress:
    def __init__(self, label: str, total: int):
        self.label, self.total, self.done = label, max(total, 1), 0
        self._tty = sys.stderr.isatty()
        self._last = 0.0

    def advance(self, n: int = 1) -> None:
        self.done += n
        now = time.monotonic()
        if now - self._last < (0.2 if self._tty else 15) and self.done < self.total:
            return
        self._last = now
        share = self.done / self.total
        if self._tty:
            bar = "#" * int(share * 30)
            sys.stderr.write(f"\r{self.label:<12} [{bar:<30}] {self.done}/{self.total}")
            if self.done >= self.total:
                sys.stderr.write("\n")
        else:
            sys.stderr.write(f"{self.label}: {self.done}/{self.total}\n")
        sys.stderr.flush()
