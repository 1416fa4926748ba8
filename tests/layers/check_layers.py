#!/usr/bin/env python3
# Checks the layering of src/ by reading every file's includes:
#  - each folder is one layer and includes only its own and earlier layers;
#  - Qt is used only inside a layer's qt/ folder (toolkit and app are Qt throughout),
#    and code outside qt/ never includes a qt/ header;
#  - a layer with a qt/ folder builds it as the target vm_<layer>_qt.
# Usage: check_layers.py <source dir>      (or --self-test)
import os
import re
import sys
import tempfile

LAYERS = ['util', 'platform', 'raster', 'lang', 'toolkit', 'transitions', 'metadata',
          'photos', 'settings', 'character', 'dialog', 'show', 'app']
QT_THROUGHOUT = {'toolkit', 'app'}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
QT_HEADER = re.compile(r'^(Q[A-Za-z]+|Qt[A-Za-z]*/.*)$')
SOURCE = ('.h', '.hpp', '.cpp', '.cc', '.inc')


def in_qt_folder(relative):
    return 'qt' in relative.split('/')[1:-1]


def problems_in(src):
    problems = []
    for folder in sorted(os.listdir(src)):
        if os.path.isdir(os.path.join(src, folder)) and folder not in LAYERS:
            problems.append(f'src/{folder}: not a layer of the table (add it where it belongs)')
    for layer in LAYERS:
        root = os.path.join(src, layer)
        if not os.path.isdir(root):
            continue
        if os.path.isdir(os.path.join(root, 'qt')):
            cmake = ''
            for base, _, files in os.walk(root):
                cmake += ''.join(open(os.path.join(base, f), encoding='utf-8').read()
                                 for f in files if f == 'CMakeLists.txt')
            if not re.search(rf'add_library\(\s*vm_{layer}_qt\b', cmake):
                problems.append(f'src/{layer}/qt: not built as the target vm_{layer}_qt')
        for base, _, files in os.walk(root):
            for name in sorted(files):
                if not name.endswith(SOURCE):
                    continue
                path = os.path.join(base, name)
                relative = os.path.relpath(path, src).replace(os.sep, '/')
                qt_allowed = layer in QT_THROUGHOUT or in_qt_folder(relative)
                text = open(path, encoding='utf-8', errors='replace').read()
                qt_headers = []
                for kind, header in INCLUDE.findall(text):
                    where = f'src/{relative}: includes {header}'
                    if kind == '<':
                        if QT_HEADER.match(header) and not qt_allowed:
                            qt_headers.append(header)
                        continue
                    top = header.split('/')[0]
                    if top not in LAYERS:
                        continue  # a header next to the file
                    if LAYERS.index(top) > LAYERS.index(layer):
                        problems.append(f'{where}: {layer} comes before {top}')
                    if '/qt/' in f'/{header}' and not qt_allowed and top not in QT_THROUGHOUT:
                        problems.append(f'{where}: a Qt part, from outside a qt/ folder')
                if qt_headers:
                    problems.append(f'src/{relative}: Qt outside a qt/ folder ({", ".join(qt_headers)})')
    return problems


def self_test():
    # A tree with one fault of each kind must report each of them, and a sound one nothing.
    def tree(files):
        d = tempfile.mkdtemp()
        for rel, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(d, rel)), exist_ok=True)
            open(os.path.join(d, rel), 'w').write(text)
        return d
    sound = {'util/A.h': '#include <string>\n', 'raster/B.cpp': '#include "util/A.h"\n',
             'show/qt/W.cpp': '#include <QWidget>\n#include "raster/B.h"\n',
             'show/CMakeLists.txt': 'add_library(vm_show_qt STATIC qt/W.cpp)\n',
             'toolkit/T.cpp': '#include <QImage>\n'}
    assert problems_in(tree(sound)) == [], problems_in(tree(sound))
    faults = {'raster/B.cpp': '#include "show/X.h"\n', 'util/A.cpp': '#include <QString>\n',
              'metadata/M.cpp': '#include "metadata/qt/D.h"\n', 'stuff/S.cpp': '',
              'character/qt/Q.cpp': '', 'character/CMakeLists.txt': 'add_library(vm_character_ui)\n'}
    found = problems_in(tree(faults))
    assert len(found) == 5, found
    print('self-test passed')


if __name__ == '__main__':
    if sys.argv[1:] == ['--self-test']:
        self_test()
        sys.exit(0)
    found = problems_in(os.path.join(sys.argv[1], 'src'))
    for p in found:
        print(p)
    if found:
        sys.exit(1)
    print('layers are kept')
