"""Generators of the program's data folder, one module per family of files."""
