#!/usr/bin/env bash
# Runs a set-up script batch by batch on a fresh SQLite database and, when the
# folder of the test MariaDB server is given, on a fresh MariaDB database there,
# with no warning allowed; stops at the first failure.
#   check_schema.sh SCRIPT [MARIADB_DIR]   (MariaDB: user trambel/trambel on 127.0.0.1,
#                                           the port in MARIADB_DIR/port)
set -eu
script=$1; port=
if [ -n "${2:-}" ]; then
  port=$(cat "$2/port") || { echo "no test MariaDB server in $2"; exit 1; }
fi
/usr/bin/python3 - "$script" "$port" <<'PY'
import re, sqlite3, subprocess, sys
script, port = sys.argv[1], sys.argv[2]

def batches(path):
    cur = []
    for line in open(path, encoding='utf-8').read().splitlines():
        t = line.strip()
        if not t:
            continue
        if t == 'GO':
            if cur: yield '\n'.join(cur)
            cur = []
            continue
        cur.append(line)
        if t.endswith(';'):
            yield '\n'.join(cur)
            cur = []
    if any(not l.strip().startswith('--') for l in cur):
        sys.exit('unterminated batch at the end: ' + '\n'.join(cur))

def single_quoted(sql):
    return re.sub(r'"([^"]*)"', lambda m: "'" + m.group(1).replace("'", "''") + "'", sql)

todo = [single_quoted(b) for b in batches(script)]
db = sqlite3.connect(':memory:')
for b in todo:
    try:
        db.execute(b)
    except sqlite3.Error as e:
        sys.exit('SQLite: %s\n%s' % (e, b))
print('SQLite: %d batches ok' % len(todo))

if port:
    base = ['mariadb', '--no-defaults', '-h', '127.0.0.1', '-P', port, '-utrambel', '-ptrambel']
    subprocess.run(base + ['-e', 'DROP DATABASE IF EXISTS schema_check; CREATE DATABASE schema_check'], check=True)
    for b in todo:
        r = subprocess.run(base + ['--show-warnings', 'schema_check'], input=b, text=True, capture_output=True)
        if r.returncode != 0 or 'Warning' in r.stdout or 'ERROR' in r.stderr:
            sys.exit('MariaDB: %s%s\n%s' % (r.stderr.strip(), r.stdout.strip(), b))
    subprocess.run(base + ['-e', 'DROP DATABASE schema_check'], check=True)
    print('MariaDB: %d batches ok' % len(todo))
PY
