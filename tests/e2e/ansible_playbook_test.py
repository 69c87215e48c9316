#!/usr/bin/env python3
"""Runs the fleet playbook of contrib/ansible against local hosts that point
at three fixture installations: one complete, one with a missing folder, one
without a table, and a fourth host, like the second, for which warnings are
to fail. Checks the fetched logs and summaries, the statuses 0, 1 and 2, the
summary table and which hosts fail.
Usage: ansible_playbook_test.py SOURCE_DIR PROGRAM"""
import json
import os
import re
import subprocess
import sys
import tempfile

# Host: its status, and whether the playbook fails it.
HOSTS = {'complete': (0, False), 'missing_folder': (1, False), 'no_table': (2, True),
         'strict_missing_folder': (1, True)}


def make_installation(root, name):
    drive = os.path.join(root, name)
    name = name.replace('strict_', '')
    os.makedirs(os.path.join(drive, 'TEMP'))
    if name != 'no_table':
        folders = ['SYSTEM', 'LIB'] + (['SCRATCH'] if name == 'complete' else [])
        for folder in folders:
            os.makedirs(os.path.join(drive, 'CAM', folder))
        with open(os.path.join(drive, 'CAM', 'CONFIG.TBL'), 'w') as table:
            table.write('UNC$SYSTEM=C:\\CAM\\SYSTEM\nUnc$library=C:\\CAM\\LIB\nUnc$scratch=C:\\CAM\\SCRATCH\n')
    return drive


def run_playbook(source, work, inventory, *extra):
    environment = {name: value for name, value in os.environ.items() if name.endswith('SAN_OPTIONS')}
    environment.update(PATH='/usr/bin:/bin', HOME=work, LANG='C.UTF-8', ANSIBLE_NOCOLOR='1',
                       ANSIBLE_LOCAL_TEMP=os.path.join(work, 'ansible-local'),
                       ANSIBLE_REMOTE_TEMP=os.path.join(work, 'ansible-remote'),
                       ANSIBLE_RETRY_FILES_ENABLED='0', ANSIBLE_PIPELINING='1', TMPDIR=work)
    return subprocess.run(['ansible-playbook', '-i', inventory,
                           os.path.join(source, 'contrib', 'ansible', 'check.yml'), *extra],
                          capture_output=True, text=True, env=environment, cwd=work, timeout=240)


def main():
    source, program = sys.argv[1], os.path.abspath(sys.argv[2])
    failures = []
    with tempfile.TemporaryDirectory() as work:
        hosts = {}
        for name in HOSTS:
            drive = make_installation(work, name)
            hosts[name] = {'wdornik_environment': {
                'HALVARD_DRIVES': 'C=' + drive, 'DARUVE': 'C:\\CAM', 'TEMP': 'C:\\TEMP', 'TMP': 'C:\\TEMP'}}
        hosts['strict_missing_folder']['wdornik_fail_on_warning'] = True
        results = os.path.join(work, 'results')
        inventory = os.path.join(work, 'inventory.json')
        with open(inventory, 'w') as out:
            json.dump({'all': {'vars': {'ansible_connection': 'local',
                                        'ansible_python_interpreter': sys.executable,
                                        'wdornik_program': program, 'wdornik_results': results},
                               'hosts': hosts}}, out)

        run = run_playbook(source, work, inventory)
        output = run.stdout + run.stderr
        # A failed host makes the playbook end with 2.
        if run.returncode != 2:
            failures.append(f'playbook ended with {run.returncode}')
        for name, (status, failed) in HOSTS.items():
            folder = os.path.join(results, name)
            try:
                summary = json.load(open(os.path.join(folder, 'summary.json')))
                log = open(os.path.join(folder, 'wdornik.log')).read()
            except OSError as error:
                failures.append(f'{name}: {error}')
                continue
            if summary['status'] != status or summary['mode'] != 'unattended':
                failures.append(f'{name}: summary {summary}')
            if not log.startswith('C:\\TEMP\\wdornik.log'):
                failures.append(f'{name}: log {log[:200]!r}')
            if status == 1 and '***Unc$scratch folder is missing - make one!' not in log:
                failures.append(f'{name}: the log lacks the warning')
            if not re.search(r'"' + name + r'\s+' + str(status) + r'\s+', output):
                failures.append(f'{name}: no line "{name} {status}" in the summary table')
            recap = re.search(r'^' + name + r'\s+:.*failed=(\d)', output, re.M)
            if not recap or recap.group(1) != ('1' if failed else '0'):
                failures.append(f'{name}: recap {recap.group(0) if recap else None}')
        if failures:
            sys.exit('\n'.join(failures) + '\n--- playbook output\n' + output)
    print('the playbook checked every host')


if __name__ == '__main__':
    main()
