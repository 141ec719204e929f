"""Small models of the programs' arithmetic shared by the case-writing scripts:
the rounding of a stored real and the portable pseudo-random generator."""
import struct


def f32(v):
    """v rounded to a 32-bit float, as every stored real is."""
    return struct.unpack('f', struct.pack('f', v))[0]


class Generator:
    """The programs' generator: never seeded, one sequence for the whole run."""

    def __init__(self):
        self.state = 1

    def draw(self):
        self.state = (self.state * 1103515245 + 12345) % 2 ** 32
        return (self.state // 65536) % 32768
