#!/usr/bin/env python3
"""The translation check against small files with one fault each: every fault is reported, and
a complete file passes.

    check_translations_test.py <lupdate> <check_translations.py>"""

import os
import subprocess
import sys
import tempfile

SOURCE = '''
void texts(const AppLocalizations &l10n, int n) {
    l10n.translate("Ctx", "Save");
    l10n.translate("Ctx", "%n roles", nullptr, n);
}
'''

HEAD = '<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n' \
       '<TS version="2.1" language="zh_CN" sourcelanguage="en">\n<context>\n<name>Ctx</name>\n'
TAIL = '</context>\n</TS>\n'
SAVE = '<message><source>Save</source><translation>%s</translation></message>\n'
ROLES = '<message numerus="yes"><source>%%n roles</source><translation>' \
        '<numerusform>%s</numerusform></translation></message>\n'

CASES = {
    'complete': (SAVE % '保存' + ROLES % '%n 个角色', None),
    'missing': (SAVE % '保存', 'unfinished or missing: Ctx: "%n roles"'),
    'unfinished': (SAVE.replace('<translation>', '<translation type="unfinished">') % '保存'
                   + ROLES % '%n 个角色', 'unfinished or missing: Ctx: "Save"'),
    'vanished': (SAVE % '保存' + ROLES % '%n 个角色'
                 + '<message><source>Gone</source><translation>没了</translation></message>\n',
                 'vanished from the code: Ctx: "Gone"'),
    'empty': (SAVE % '' + ROLES % '%n 个角色', 'empty translation: Ctx: "Save"'),
    'empty count form': (SAVE % '保存' + ROLES % '', 'empty translation: Ctx: "%n roles"'),
    'equals its source': (SAVE % 'Save' + ROLES % '%n 个角色',
                          'translation equals its source: Ctx: "Save"'),
}


def main():
    lupdate, check = sys.argv[1:]
    failures = []
    with tempfile.TemporaryDirectory() as scratch:
        source = os.path.join(scratch, 'texts.cpp')
        with open(source, 'w', encoding='utf-8') as f:
            f.write(SOURCE)
        sources = os.path.join(scratch, 'sources.lst')
        with open(sources, 'w', encoding='utf-8') as f:
            f.write(source + '\n')
        same = os.path.join(scratch, 'same.txt')
        with open(same, 'w', encoding='utf-8') as f:
            f.write('# none\n')
        for name, (body, expected) in CASES.items():
            ts = os.path.join(scratch, 'vantrel_zh_CN.ts')
            with open(ts, 'w', encoding='utf-8') as f:
                f.write(HEAD + body + TAIL)
            before = open(ts, encoding='utf-8').read()
            run = subprocess.run([sys.executable, check, lupdate, sources, same, ts],
                                 capture_output=True, text=True)
            if open(ts, encoding='utf-8').read() != before:
                failures.append('%s: the check wrote the file it checks' % name)
            if expected is None and run.returncode != 0:
                failures.append('%s: a complete file failed:\n%s' % (name, run.stdout))
            if expected is not None and (run.returncode == 0 or expected not in run.stdout):
                failures.append('%s: expected "%s", got:\n%s' % (name, expected, run.stdout))
    for failure in failures:
        print('FAIL', failure)
    print('%d cases, %d failed' % (len(CASES), len(failures)))
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
