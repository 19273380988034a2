#!/usr/bin/env python3
"""Prints what a workbook holds as JSON, read back the way a spreadsheet program reads it (openpyxl), for
the workbook tests: the sheet names and, for the first sheet, every cell with its text and style, the
column widths and number formats, the row heights, the page set-up and the print titles, and the runs of
every rich text (from the shared strings, which openpyxl flattens)."""
import json
import sys
import zipfile
import xml.etree.ElementTree as ET

import openpyxl
from openpyxl.utils import get_column_letter

NS = {"m": "http://schemas.openxmlformats.org/spreadsheetml/2006/main"}


def runs(path):
    rich = {}
    with zipfile.ZipFile(path) as z:
        if "xl/sharedStrings.xml" not in z.namelist():
            return rich
        root = ET.fromstring(z.read("xl/sharedStrings.xml"))
    for si in root.findall("m:si", NS):
        parts = si.findall("m:r", NS)
        if not parts:
            continue
        pieces = []
        for r in parts:
            text = "".join(t.text or "" for t in r.findall("m:t", NS))
            rpr = r.find("m:rPr", NS)
            bold = rpr is not None and rpr.find("m:b", NS) is not None
            pieces.append([text, bold])
        rich["".join(p[0] for p in pieces)] = pieces
    return rich


def widths(sheet):
    # openpyxl keeps a run of columns of one width under its first letter.
    out = {}
    for dim in sheet.column_dimensions.values():
        if dim.width and dim.min:
            for col in range(dim.min, dim.max + 1):
                out[get_column_letter(col)] = dim.width
    return out


def formats(sheet):
    # The number format of each column that has one besides "General".
    out = {}
    for dim in sheet.column_dimensions.values():
        if dim.min and dim.number_format and dim.number_format != "General":
            for col in range(dim.min, dim.max + 1):
                out[get_column_letter(col)] = dim.number_format
    return out


def main(path):
    book = openpyxl.load_workbook(path)
    sheet = book.worksheets[0]
    cells = {}
    for row in sheet.iter_rows():
        for c in row:
            cells[c.coordinate] = {
                "v": c.value,
                "b": bool(c.font.b),
                "h": c.alignment.horizontal,
                "vert": c.alignment.vertical,
                "wrap": bool(c.alignment.wrap_text),
                "left": c.border.left.style,
            }
    out = {
        "sheets": book.sheetnames,
        "cells": cells,
        "widths": widths(sheet),
        "formats": formats(sheet),
        "heights": {str(k): v.height for k, v in sheet.row_dimensions.items() if v.height},
        "orientation": sheet.page_setup.orientation,
        "paper": int(sheet.page_setup.paperSize) if sheet.page_setup.paperSize else None,
        "print_titles": sheet.print_title_rows,
        "rich": runs(path),
    }
    json.dump(out, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main(sys.argv[1])
