#!/usr/bin/env python3
"""Real pointer input on the X display in $DISPLAY, through the XTest extension
(libXtst comes with Qt WebEngine), for what only the window system's own events
reach: the window's edges and the page as the user clicks it.

Usage: xpointer.py STEP...   with steps  move:X,Y  down  up  wait:MS
"""
import ctypes
import sys
import time

x11 = ctypes.CDLL('libX11.so.6')
xtst = ctypes.CDLL('libXtst.so.6')
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]

display = x11.XOpenDisplay(None)
if not display:
    sys.exit('cannot open the display')
for step in sys.argv[1:]:
    name, _, value = step.partition(':')
    if name == 'move':
        x, y = (int(v) for v in value.split(','))
        xtst.XTestFakeMotionEvent(display, -1, x, y, 0)
    elif name in ('down', 'up'):
        xtst.XTestFakeButtonEvent(display, 1, 1 if name == 'down' else 0, 0)
    elif name == 'wait':
        time.sleep(int(value) / 1000)
        continue
    else:
        sys.exit(f'unknown step {step}')
    x11.XSync(display, 0)
x11.XCloseDisplay(display)
