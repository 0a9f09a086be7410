"""A progress bar on stderr when it is a terminal, a line now and then when it is not; shared by
the catalogue builder's Python stages and benches."""

import sys
import time


class Progress:
    def __init__(self, label: str, total: int, stream=None):
        self.label, self.total, self.done = label, max(total, 1), 0
        self.stream = stream or sys.stderr
        self._tty = self.stream.isatty()
        self._start = time.monotonic()
        self._last = 0.0

    def advance(self, n: int = 1) -> None:
        self.done += n
        now = time.monotonic()
        if now - self._last < (0.2 if self._tty else 15) and self.done < self.total:
            return
        self._last = now
        elapsed = now - self._start
        rate = self.done / elapsed if elapsed > 0 else 0.0
        left = (self.total - self.done) / rate if rate > 0 else 0.0
        if self._tty:
            bar = "#" * int(self.done / self.total * 30)
            self.stream.write(f"\r{self.label:<12} [{bar:<30}] {self.done}/{self.total} "
                              f"{rate:.1f}/s, {int(left) // 60}:{int(left) % 60:02d} left ")
            if self.done >= self.total:
                self.stream.write("\n")
        else:
            self.stream.write(f"{self.label}: {self.done}/{self.total}\n")
        self.stream.flush()

    def close(self) -> None:
        """Ends the bar's line if it was left unfinished."""
        if self._tty and self.done < self.total:
            self.stream.write("\n")
            self.stream.flush()
