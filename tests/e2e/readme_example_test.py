#!/usr/bin/env python3
"""Runs the first-run example of the README as written, in a fresh home
folder, and compares what the program prints and the log it writes with the
README's blocks. Trailing blanks (the fixed-width records) and the date and
time are not compared. Usage: readme_example_test.py README PROGRAM_FOLDER"""
import os
import re
import subprocess
import sys
import tempfile


def block_after(text, marker):
    """The fenced block that follows an HTML comment marker."""
    match = re.search(r'<!-- example: ' + marker + r' -->\n```[a-z]*\n(.*?)```\n', text, re.S)
    if not match:
        sys.exit(f'README has no "{marker}" example block')
    return match.group(1)


def comparable(text):
    text = re.sub(r'Date:\d\d/\d\d/\d\d Time:\d\d:\d\d:\d\d', 'Date:MM/DD/YY Time:HH:MM:SS', text)
    return [line.rstrip(' ') for line in text.rstrip('\n').split('\n')]


def main():
    readme_path, program_folder = sys.argv[1], sys.argv[2]
    readme = open(readme_path, encoding='utf-8').read()
    commands = block_after(readme, 'commands')
    with tempfile.TemporaryDirectory() as home:
        environment = {name: value for name, value in os.environ.items()
                       if name.endswith('SAN_OPTIONS')}
        environment.update(HOME=home, PATH=program_folder + os.pathsep + '/usr/bin:/bin', LANG='C.UTF-8')
        # Enter answers the final wait.
        run = subprocess.run(['bash', '-e', '-c', commands], input=b'\n', capture_output=True,
                             env=environment, cwd=home, timeout=60)
        failures = []
        if run.returncode != 0 or run.stderr:
            failures.append(f'status {run.returncode}, stderr {run.stderr!r}')
        console = run.stdout.decode('utf-8', 'replace')
        log_path = os.path.join(home, 'cam-c', 'WORK', 'wdornik.log')
        log = open(log_path, encoding='utf-8').read() if os.path.exists(log_path) else ''
        for name, shown, expected in (('console', console, block_after(readme, 'console')),
                                      ('log', log, block_after(readme, 'log'))):
            if comparable(shown) != comparable(expected):
                failures.append(f'{name} differs:\n--- README\n{expected}--- program\n{shown}')
        if failures:
            sys.exit('\n'.join(failures))
    print('the README example works as written')


if __name__ == '__main__':
    main()
