#!/usr/bin/env python3
"""Prints the rectangles of an X window's bounding shape, one "x y w h" a line.
Usage: shape_rects.py WINDOW_ID  (decimal or 0x hex). Exit 1 when unreadable."""
import ctypes
import sys

x11 = ctypes.CDLL("libX11.so.6")
xext = ctypes.CDLL("libXext.so.6")


class XRectangle(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short),
                ("width", ctypes.c_ushort), ("height", ctypes.c_ushort)]


x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
xext.XShapeGetRectangles.restype = ctypes.POINTER(XRectangle)
xext.XShapeGetRectangles.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int,
                                     ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int)]

display = x11.XOpenDisplay(None)
if not display:
    sys.exit(1)
count, ordering = ctypes.c_int(0), ctypes.c_int(0)
rects = xext.XShapeGetRectangles(display, int(sys.argv[1], 0), 0, ctypes.byref(count), ctypes.byref(ordering))
if not rects:
    sys.exit(1)
for i in range(count.value):
    r = rects[i]
    print(r.x, r.y, r.width, r.height)
