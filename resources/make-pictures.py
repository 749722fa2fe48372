#!/usr/bin/python3
"""Renders the program's pictures from the drawings in source/.

- the program icon in the desktop's usual sizes, as icons/hicolor/<size>/apps/<id>.png (the
  drawing itself is the scalable icon);
- HAND-M.CUR, the hand pointer, as a Windows cursor file (an icon file of type 2 whose entries
  carry the hot spot);
- drag.ico, the pointer while a list row is dragged, as a Windows icon file.

Both pointer files hold one 32 x 32 entry with 32-bit colour and alpha, the layout every icon
reader understands. Needs rsvg-convert (librsvg2-bin) and ImageMagick's convert.
"""

import struct
import subprocess
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
SOURCE = HERE / "source"
ICON_ID = "org.inkwright.Inkwright"
ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
POINTER_SIZE = 32
ICON_TYPE, CURSOR_TYPE = 1, 2


def render_png(svg, size, target):
    target.parent.mkdir(parents=True, exist_ok=True)
    subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o", str(target), str(svg)],
                   check=True)


def render_rgba(svg, size):
    png = subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), str(svg)],
                         check=True, capture_output=True).stdout
    rgba = subprocess.run(["convert", "png:-", "-depth", "8", "rgba:-"], input=png,
                          check=True, capture_output=True).stdout
    if len(rgba) != size * size * 4:
        sys.exit(f"{svg.name}: expected {size}x{size} RGBA pixels")
    return rgba


def bitmap_entry(rgba, size):
    """A device-independent bitmap as icon files keep it: the header gives twice the height
    (colour rows, then the transparency mask), rows run bottom-up."""
    rows = [rgba[y * size * 4:(y + 1) * size * 4] for y in range(size)]
    colour = bytearray()
    mask = bytearray()
    mask_stride = ((size + 31) // 32) * 4
    for row in reversed(rows):
        bits = bytearray(mask_stride)
        for x in range(size):
            r, g, b, a = row[x * 4:x * 4 + 4]
            colour += bytes((b, g, r, a))
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(colour) + len(mask),
                         0, 0, 0, 0)
    return header + colour + mask


def icon_file(kind, size, image, hotspot=(0, 0)):
    """One-entry icon (kind 1) or cursor (kind 2) file. A cursor's entry keeps the hot spot where
    an icon's keeps its planes and bit count."""
    first, second = hotspot if kind == CURSOR_TYPE else (1, 32)
    directory = struct.pack("<HHH", 0, kind, 1)
    entry = struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, first, second, len(image),
                        6 + 16)
    return directory + entry + image


def write_pointer(svg, target, kind, hotspot=(0, 0)):
    image = bitmap_entry(render_rgba(svg, POINTER_SIZE), POINTER_SIZE)
    target.write_bytes(icon_file(kind, POINTER_SIZE, image, hotspot))


def main():
    drawing = SOURCE / f"{ICON_ID}.svg"
    for size in ICON_SIZES:
        render_png(drawing, size, HERE / "icons" / "hicolor" / f"{size}x{size}" / "apps" / f"{ICON_ID}.png")
    # The tip of the index finger in hand-pointer.svg.
    write_pointer(SOURCE / "hand-pointer.svg", HERE / "HAND-M.CUR", CURSOR_TYPE, hotspot=(11, 2))
    write_pointer(SOURCE / "drag-row.svg", HERE / "drag.ico", ICON_TYPE)
    return 0


if __name__ == "__main__":
    sys.exit(main())
