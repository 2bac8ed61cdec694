#!/usr/bin/env python3
"""Splits a callgrind profile into the program's own instructions and the GL driver's.

The driver is Mesa, LLVM and the X11 client libraries (and code they generate at run
time, which valgrind shows without an object). Its share is the instructions of its own
functions plus what its calls into the C and C++ runtime cost; the runtime counts as
the program's own wherever the program calls it.

Usage: callgrind_split.py CALLGRIND_OUT   (prints: total own driver)"""
import re
import sys

DRIVER = re.compile(
    r"(^\?\?\?$|libGL|libEGL|libgbm|libglapi|libgallium|/dri/|_dri\.so|libLLVM|libX[a-zA-Z0-9]*\.so|libxcb|"
    r"libxshmfence|libdrm|libvulkan|libwayland|libsensors|libelf|libz3|libedit|libffi)")
# The runtime: the driver's when the driver calls it.
NEUTRAL = re.compile(r"(/libc\.so|/ld-linux|/libstdc\+\+|/libm\.so|/libgcc_s|/libpthread|/libdl|/librt|vgpreload)")


def split(path):
    names = {"ob": {}, "fn": {}}
    current_ob = ""
    call_ob = None
    in_call = False
    total = 0
    driver = 0

    def name(kind, value):
        match = re.match(r"\((\d+)\)(?: (.*))?$", value)
        if not match:
            return value
        ident, text = match.groups()
        table = names["ob" if kind in ("ob", "cob") else "fn"]
        if text is not None:
            table[ident] = text
        return table.get(ident, "")

    with open(path, errors="replace") as profile:
        for line in profile:
            if not line or line[0] == "#":
                continue
            head = line[0]
            if head.isdigit() or head in "+-*":
                fields = line.split()
                cost = int(fields[1]) if len(fields) > 1 else 0
                if in_call:
                    in_call = False
                    callee = call_ob if call_ob is not None else current_ob
                    call_ob = None
                    if DRIVER.search(current_ob) and NEUTRAL.search(callee):
                        driver += cost
                else:
                    total += cost
                    if DRIVER.search(current_ob):
                        driver += cost
                continue
            key, _, value = line.rstrip("\n").partition("=")
            if key == "ob":
                current_ob = name("ob", value)
            elif key == "cob":
                call_ob = name("cob", value)
            elif key in ("fn", "cfn", "cfi", "cfl"):
                if key in ("fn", "cfn"):
                    name(key, value)
            elif key == "calls":
                in_call = True
    return total, total - driver, driver


if __name__ == "__main__":
    print(*split(sys.argv[1]))
