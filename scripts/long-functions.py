#!/usr/bin/python3
"""Lists the function definitions in src/ longer than a limit, measured by
clang: each translation unit of the compile database (build/compile_commands.json)
is parsed with libclang (python3-clang) and every function, method,
constructor and function template defined in a file under src/ counts from
the line its declaration starts on to the line of its closing brace. Inline
functions of headers are counted once.

usage: scripts/long-functions.py [--limit N] [--build DIR] [--jobs N] [PATH_PART ...]
       (PATH_PART: only sources whose path holds one of them)"""

import argparse
import json
import multiprocessing
import os
import shlex
import sys

import clang.cindex as ci

RESOURCE_DIR = os.popen("clang -print-resource-dir").read().strip()

KINDS = {
    ci.CursorKind.FUNCTION_DECL, ci.CursorKind.CXX_METHOD, ci.CursorKind.CONSTRUCTOR,
    ci.CursorKind.DESTRUCTOR, ci.CursorKind.CONVERSION_FUNCTION, ci.CursorKind.FUNCTION_TEMPLATE,
}
SCOPES = {
    ci.CursorKind.NAMESPACE, ci.CursorKind.CLASS_DECL, ci.CursorKind.STRUCT_DECL,
    ci.CursorKind.CLASS_TEMPLATE, ci.CursorKind.UNEXPOSED_DECL, ci.CursorKind.LINKAGE_SPEC,
}


def args_of(entry):
    words = entry.get("arguments") or shlex.split(entry["command"])
    out, skip = [], False
    for w in words[1:]:
        if skip:
            skip = False
            continue
        if w in ("-o", "-c", "-MF", "-MT", "-MQ"):
            skip = w != "-c"
            continue
        if w == entry["file"] or w.endswith(os.path.basename(entry["file"])) and not w.startswith("-"):
            continue
        out.append(w)
    # libclang's own builtin headers; the generated (moc) folders may not be
    # there before a build, which changes nothing measured.
    return [w for w in out if not w.endswith("ccache")] + ["-resource-dir", RESOURCE_DIR, "-Wno-everything"]


def measure(job):
    path, args, src = job
    index = ci.Index.create()
    try:
        tu = index.parse(path, args=args)
    except ci.TranslationUnitLoadError:
        return path, []
    found = []

    def walk(cursor):
        for c in cursor.get_children():
            f = c.location.file
            if f is None or not f.name.startswith(src):
                continue
            if c.kind in KINDS and c.is_definition():
                start, end = c.extent.start.line, c.extent.end.line
                found.append((end - start + 1, os.path.relpath(f.name), start, c.spelling))
            elif c.kind in SCOPES:
                walk(c)

    walk(tu.cursor)
    return path, found


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--limit", type=int, default=150)
    p.add_argument("--build", default="build")
    p.add_argument("--jobs", type=int, default=4)
    p.add_argument("parts", nargs="*")
    a = p.parse_args()
    src = os.path.realpath("src") + os.sep
    with open(os.path.join(a.build, "compile_commands.json")) as f:
        db = json.load(f)
    jobs = []
    for e in db:
        path = os.path.realpath(os.path.join(e["directory"], e["file"]))
        if not path.startswith(src) or (a.parts and not any(x in path for x in a.parts)):
            continue
        jobs.append((path, args_of(e), src))
    seen = {}
    with multiprocessing.Pool(a.jobs) as pool:
        for _, found in pool.imap_unordered(measure, jobs):
            for n, f, line, name in found:
                seen[(f, line)] = (n, name)
    rows = sorted(((n, f, line, name) for (f, line), (n, name) in seen.items()), reverse=True)
    for n, f, line, name in rows:
        if n > a.limit:
            print(f"{n:5d} {f}:{line} {name}")


if __name__ == "__main__":
    sys.exit(main())
