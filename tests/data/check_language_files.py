#!/usr/bin/env python3
# The committed language files must be exactly what tools/make-language-files.py
# writes: an edit made by hand in one file would leave the languages apart.
import filecmp
import os
import subprocess
import sys
import tempfile

source = sys.argv[1]
committed = os.path.join(source, 'data', 'Language')
with tempfile.TemporaryDirectory() as fresh:
    subprocess.run([sys.executable, os.path.join(source, 'tools', 'make-language-files.py'), fresh],
                   check=True, stdout=subprocess.DEVNULL)
    written = sorted(os.listdir(fresh))
    stale = [name for name in written
             if not os.path.exists(os.path.join(committed, name))
             or not filecmp.cmp(os.path.join(fresh, name), os.path.join(committed, name), shallow=False)]
if stale:
    print('differ from what tools/make-language-files.py writes (run it and commit):', ', '.join(stale))
    sys.exit(1)
print('language files match:', ', '.join(written))
