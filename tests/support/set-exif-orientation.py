#!/usr/bin/env python3
"""set-exif-orientation.py IN.jpg OUT.jpg N: a copy of the JPEG whose first
segment is an EXIF block holding only the orientation tag N (1-8), as a
camera writes it. Big-endian ("MM") unless --little is given."""
import struct
import sys


def exif_segment(orientation: int, little: bool) -> bytes:
    e = "<" if little else ">"
    tiff = (b"II" if little else b"MM") + struct.pack(e + "HI", 42, 8)
    # One IFD0 entry: tag 0x0112, SHORT, count 1, value left-justified in the field.
    tiff += struct.pack(e + "H", 1) + struct.pack(e + "HHI", 0x0112, 3, 1) + struct.pack(e + "HH", orientation, 0)
    tiff += struct.pack(e + "I", 0)
    payload = b"Exif\0\0" + tiff
    return b"\xff\xe1" + struct.pack(">H", len(payload) + 2) + payload


def main() -> None:
    args = [a for a in sys.argv[1:] if a != "--little"]
    source, target, orientation = args[0], args[1], int(args[2])
    data = open(source, "rb").read()
    if data[:2] != b"\xff\xd8":
        sys.exit(f"{source}: not a JPEG")
    open(target, "wb").write(data[:2] + exif_segment(orientation, "--little" in sys.argv) + data[2:])


if __name__ == "__main__":
    main()
