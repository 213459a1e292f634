#!/usr/bin/env python3
"""Builds the program's data folder.

Every module of the ngdata package with a generate(ctx) function writes its part of the
folder; templates and the schema are copied from the repository's data/ folder.
Published numbers come only from the agency files in the source folder.
"""
import argparse
import importlib
import pkgutil
import shutil
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

import ngdata  # noqa: E402
from ngdata.common import Context  # noqa: E402


def copy_templates(templates: Path, out: Path) -> None:
    if not templates.is_dir():
        return
    for src in templates.rglob("*"):
        if src.is_file():
            dst = out / src.relative_to(templates)
            dst.parent.mkdir(parents=True, exist_ok=True)
            shutil.copyfile(src, dst)


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--source", required=True, type=Path)
    parser.add_argument("--templates", required=True, type=Path)
    parser.add_argument("--out", required=True, type=Path)
    parser.add_argument("--include", required=True, type=Path)
    args = parser.parse_args()

    if not (args.source / "README.md").is_file():
        print(f"reference tables not found in {args.source} "
              "(set NOVAGAUGE_REFERENCE_SOURCES)", file=sys.stderr)
        return 1
    args.out.mkdir(parents=True, exist_ok=True)
    args.include.mkdir(parents=True, exist_ok=True)
    copy_templates(args.templates, args.out)

    ctx = Context(source=args.source, out=args.out, include=args.include)
    for info in sorted(pkgutil.iter_modules(ngdata.__path__), key=lambda m: m.name):
        module = importlib.import_module(f"ngdata.{info.name}")
        generate = getattr(module, "generate", None)
        if generate is not None:
            generate(ctx)
    return 0


if __name__ == "__main__":
    sys.exit(main())
