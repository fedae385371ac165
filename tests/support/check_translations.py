#!/usr/bin/env python3
"""Fails when a translation file is behind the code: a marked text with no entry, an entry
left unfinished, an entry whose text is gone from the code, or a finished translation that is
empty or merely repeats its source (outside the texts that are the same in every language).

    check_translations.py <lupdate> <sources.lst> <same_in_every_language.txt> <ts file>...

The files are checked on copies brought up to date by lupdate, as a developer's update would,
so the repository is never written. English's file holds only the forms of counts."""

import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET


def read_same(path):
    with open(path, encoding='utf-8') as f:
        return {line.rstrip('\n') for line in f if line.strip() and not line.startswith('#')}


def problems_of(ts_path, same, counts_only):
    found = []
    root = ET.parse(ts_path).getroot()
    for context in root.iter('context'):
        name = context.findtext('name')
        for message in context.iter('message'):
            source = message.findtext('source') or ''
            where = '%s: "%s"' % (name, source)
            translation = message.find('translation')
            kind = translation.get('type') if translation is not None else 'unfinished'
            if kind in ('vanished', 'obsolete'):
                found.append('vanished from the code: ' + where)
                continue
            if kind == 'unfinished':
                found.append('unfinished or missing: ' + where)
                continue
            if message.get('numerus') == 'yes':
                forms = [form.text or '' for form in translation.findall('numerusform')]
            else:
                forms = [translation.text or '']
            if not forms or any(not form.strip() for form in forms):
                found.append('empty translation: ' + where)
            elif not counts_only and source not in same and any(form == source for form in forms):
                found.append('translation equals its source: ' + where)
    return found


def main():
    lupdate, sources, same_path, *ts_files = sys.argv[1:]
    same = read_same(same_path)
    failures = []
    with tempfile.TemporaryDirectory() as scratch:
        for ts_file in ts_files:
            copy = os.path.join(scratch, os.path.basename(ts_file))
            shutil.copyfile(ts_file, copy)
            counts_only = os.path.basename(ts_file) == 'vantrel_en.ts'
            command = [lupdate, '-silent', '-locations', 'none']
            if counts_only:
                command.append('-pluralonly')
            command += ['@' + sources, '-ts', copy]
            subprocess.run(command, check=True)
            failures += ['%s: %s' % (os.path.basename(ts_file), problem)
                         for problem in problems_of(copy, same, counts_only)]
    for failure in failures:
        print(failure)
    if failures:
        print('%d problems; bring the files up to date with '
              '`cmake --build <build> --target update_translations` and translate.' % len(failures))
        return 1
    print('%d translation files complete' % len(ts_files))
    return 0


if __name__ == '__main__':
    sys.exit(main())
