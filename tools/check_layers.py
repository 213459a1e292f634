#!/usr/bin/env python3
"""Checks that the program's libraries depend one way.

Every folder under app/ that the build lists is one library. A file belongs to the
library of its own folder; an include line rooted at app/ ("records/HybridDatabase.h")
makes the including library depend on the included one. The check fails when

- the includes close a circle between libraries (it names the include lines of the
  circle), or
- a library's includes and the program libraries it links differ (it names the
  CMakeLists.txt to mend).

The list of libraries comes from the build: one line per library, "<name> <folder>
<linked libraries...>", folders relative to app/.
"""
import argparse
import re
import sys
from pathlib import Path

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc"}
# Includes named per direction of a circle.
MAX_SHOWN = 3


class Library:
    def __init__(self, name, folder, links):
        self.name = name
        self.folder = folder
        self.links = set(links)


def read_libraries(path):
    libraries = {}
    for line in Path(path).read_text().splitlines():
        words = line.split()
        if len(words) >= 2:
            libraries[words[0]] = Library(words[0], words[1].strip("/"), words[2:])
    for library in libraries.values():
        # Only the program's own libraries count: Qt, the chart library and the rest
        # are below every layer.
        library.links &= set(libraries)
    return libraries


def library_files(app, library):
    folder = app / library.folder if library.folder != "." else app
    return sorted(p for p in folder.iterdir() if p.is_file() and p.suffix in SOURCE_SUFFIXES)


def find_includes(app, libraries):
    """(including library, included library, including file, included header) per line."""
    by_folder = {lib.folder: lib.name for lib in libraries.values()}
    edges = []
    for library in libraries.values():
        for path in library_files(app, library):
            for line in path.read_text(errors="replace").splitlines():
                match = INCLUDE.match(line)
                if not match:
                    continue
                header = match.group(1)
                target = by_folder.get(str(Path(header).parent))
                if target is None or not (app / header).is_file():
                    continue
                if target != library.name:
                    edges.append((library.name, target, path.relative_to(app).as_posix(), header))
    return sorted(edges, key=lambda e: (e[2], e[3]))


def circles(names, edges):
    """Groups of libraries that reach each other (Tarjan's strongly connected components)."""
    graph = {name: sorted({e[1] for e in edges if e[0] == name}) for name in names}
    index, low, stack, on_stack, groups = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for nxt in graph[node]:
            if nxt not in index:
                visit(nxt)
                low[node] = min(low[node], low[nxt])
            elif nxt in on_stack:
                low[node] = min(low[node], index[nxt])
        if low[node] == index[node]:
            group = []
            while True:
                top = stack.pop()
                on_stack.discard(top)
                group.append(top)
                if top == node:
                    break
            if len(group) > 1:
                groups.append(sorted(group))

    for name in sorted(names):
        if name not in index:
            visit(name)
    return groups


def check(app, libraries):
    """The faults found, as lines of text (none when the layering holds)."""
    app = Path(app)
    edges = find_includes(app, libraries)
    faults = []
    for group in circles(libraries, edges):
        faults.append("Include circle between " + ", ".join(group) + ":")
        # The direction with the fewest includes comes first: it is most likely the mistake.
        pairs = {}
        for edge in edges:
            if edge[0] in group and edge[1] in group:
                pairs.setdefault((edge[0], edge[1]), []).append(edge)
        for pair in sorted(pairs, key=lambda p: (len(pairs[p]), p)):
            shown = pairs[pair][:MAX_SHOWN]
            for source, target, path, header in shown:
                faults.append(f"  app/{path} ({source}) includes {header} ({target})")
            if len(pairs[pair]) > len(shown):
                faults.append(f"  ... and {len(pairs[pair]) - len(shown)} more includes of "
                              f"{pair[1]} in {pair[0]}")
    for library in sorted(libraries.values(), key=lambda lib: lib.name):
        used = {e[1] for e in edges if e[0] == library.name}
        cmake = f"app/{library.folder}/CMakeLists.txt"
        for missing in sorted(used - library.links):
            first = next(e for e in edges if e[0] == library.name and e[1] == missing)
            faults.append(f"{cmake}: {library.name} includes {missing} (app/{first[2]} includes "
                          f"{first[3]}) but does not link it")
        for unused in sorted(library.links - used):
            faults.append(f"{cmake}: {library.name} links {unused} but includes none of its headers")
    return faults


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--app", required=True, help="the app/ folder")
    parser.add_argument("--libraries", required=True, help="the build's list of libraries")
    args = parser.parse_args(argv)
    faults = check(args.app, read_libraries(args.libraries))
    for fault in faults:
        print(fault)
    if not faults:
        print("The program's libraries depend one way.")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
