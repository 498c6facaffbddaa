#!/usr/bin/env python3
"""Writes the CSV fixtures the parser tests read: the same rows as Python's csv
module writes them, and as a spreadsheet's UTF-8 export writes them (byte-order
mark, every cell quoted, CRLF line ends). Run from this folder to regenerate."""
import csv
import os

ROWS = [
    ["id", "name", "note", "amount"],
    ["1", "plain", "", "10"],
    ["2", "comma, inside", 'say "hi"', "-3.5"],
    ["3", "two\nlines", "  padded  ", "0"],
    ["4", "金币", "trailing,", ""],
    ["5", '"quoted"', "a\r\nb", "7"],
]

here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fixtures")
os.makedirs(here, exist_ok=True)

with open(os.path.join(here, "python_writer.csv"), "w", newline="", encoding="utf-8") as f:
    csv.writer(f).writerows(ROWS)

with open(os.path.join(here, "spreadsheet_export.csv"), "w", newline="", encoding="utf-8-sig") as f:
    csv.writer(f, quoting=csv.QUOTE_ALL, lineterminator="\r\n").writerows(ROWS)
