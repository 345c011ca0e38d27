#!/usr/bin/env python3
"""Watches one pixel of the X screen and prints each colour it takes, with the time in
milliseconds since the start: "<ms> RRGGBB". Usage: x11_pixel_watch.py X Y SECONDS"""
import ctypes
import sys
import time

x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XGetImage.restype = ctypes.c_void_p
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                          ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x11.XGetPixel.restype = ctypes.c_ulong
x11.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
x11.XFree.argtypes = [ctypes.c_void_p]
Z_PIXMAP = 2


def main():
    x, y, seconds = int(sys.argv[1]), int(sys.argv[2]), float(sys.argv[3])
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("cannot open the display")
    root = x11.XDefaultRootWindow(display)
    start = time.monotonic()
    last = None
    while time.monotonic() - start < seconds:
        image = x11.XGetImage(display, root, x, y, 1, 1, 0xFFFFFFFF, Z_PIXMAP)
        if not image:
            sys.exit("cannot read the screen")
        pixel = x11.XGetPixel(image, 0, 0) & 0xFFFFFF
        # A 1 x 1 image is left to the process's end: XDestroyImage is a macro ctypes cannot call.
        if pixel != last:
            print(f"{int((time.monotonic() - start) * 1000)} {pixel:06X}", flush=True)
            last = pixel
        time.sleep(0.002)


main()
