#!/usr/bin/python3
"""Entity counts of DXF files as an independent reader (ezdxf) sees them after its audit.

  dxf_counts.py FILE...

For each file prints "file<TAB>FILE<TAB>STATE", STATE being clean (loads, the audit finds
nothing), repaired (the audit found or fixed something) or failed (does not load); then one
line "count<TAB>BLOCK<TAB>KIND<TAB>N" for each kind of entity in each block and layout."""
import sys
from collections import Counter

try:
    import ezdxf
except ImportError:
    sys.exit("dxf_counts: python3-ezdxf is not installed")

for path in sys.argv[1:]:
    try:
        doc = ezdxf.readfile(path)
        auditor = doc.audit()
    except Exception:
        print(f"file\t{path}\tfailed")
        continue
    state = "clean" if not auditor.errors and not auditor.fixes else "repaired"
    print(f"file\t{path}\t{state}")
    for block in doc.blocks:
        for kind, n in sorted(Counter(e.dxftype() for e in block).items()):
            print(f"count\t{block.name.upper()}\t{kind}\t{n}")
