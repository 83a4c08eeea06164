#!/usr/bin/env python3
"""The record commands as a user runs them: hkmj sim --record, records, replay, export, stats.

  records_cli.py --hkmj PATH --schema docs/hand-record.schema.json

Plays hands of three table modes into one progress database, replays them all, checks every
exported line against the JSON Schema, and edits one byte of a record (in the database, and in
an export) to see that it fails its check and is named.
"""
import argparse
import json
import pathlib
import sqlite3
import subprocess
import sys
import tempfile

import jsonschema


def run(hkmj, *args, code=0):
    done = subprocess.run([hkmj, *args], capture_output=True, text=True)
    if done.returncode != code:
        sys.exit(f"hkmj {' '.join(args)}: exit {done.returncode}, wanted {code}\n"
                 f"{done.stdout}\n{done.stderr}")
    return done


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--hkmj", required=True)
    parser.add_argument("--schema", required=True)
    args = parser.parse_args()
    hkmj = args.hkmj
    schema = json.loads(pathlib.Path(args.schema).read_text())
    with tempfile.TemporaryDirectory() as tmp:
        db = str(pathlib.Path(tmp) / "progress.db")
        for mode, seed in ((1, 3), (5, 4), (9, 5)):
            run(hkmj, "sim", "--mode", str(mode), "--hands", "12", "--seed", str(seed),
                "--autopilot", "items", "--stock", "4,4,16,16,20,8", "--record", db)
        listed = run(hkmj, "records", "--store", db).stdout.splitlines()
        assert listed[-1] == "36 hand records", listed[-1]

        replayed = run(hkmj, "replay", "--store", db).stdout.splitlines()
        assert replayed[-1].startswith("36 of 36 records replayed as recorded"), replayed[-1]
        one = run(hkmj, "replay", "--store", db, "--id", "14", "--json").stdout.splitlines()
        assert len(one) == 1 and json.loads(one[0])["matches"] is True

        lines = run(hkmj, "export", "--store", db).stdout.splitlines()
        assert len(lines) == 36
        validator = jsonschema.Draft202012Validator(schema)
        for line in lines:
            validator.validate(json.loads(line))
        modes = sorted({json.loads(line)["mode"] for line in lines})
        assert modes == [1, 5, 9], modes

        stats = json.loads(run(hkmj, "stats", "--store", db, "--json").stdout)
        overall = stats["overall"]
        assert overall["hands"] == 36 and overall["hands_per_mode"][0] == 12, overall
        assert overall["wins"] + overall["false_wins"] <= 36

        # One byte of an exported record changed: its line fails its check and is named.
        export = pathlib.Path(tmp) / "hands.jsonl"
        run(hkmj, "export", "--store", db, "--out", str(export))
        text = export.read_text().splitlines()
        at = text[2].index('"dice":') + len('"dice":')
        digit = text[2][at]
        text[2] = text[2][:at] + ("1" if digit != "1" else "2") + text[2][at + 1:]
        export.write_text("\n".join(text) + "\n")
        bad = run(hkmj, "replay", "--file", str(export), code=1).stdout
        assert "line 3: the record fails its check" in bad, bad
        assert "35 of 36 records replayed as recorded" in bad, bad

        # One byte changed in the database: the record is named on stderr and left out.
        with sqlite3.connect(db) as con:
            body = con.execute("SELECT body FROM hand_records WHERE id = 7").fetchone()[0]
            i = body.index('"mode":') + len('"mode":')
            con.execute("UPDATE hand_records SET body = ? WHERE id = 7",
                        (body[:i] + ("2" if body[i] != "2" else "3") + body[i + 1:],))
        done = run(hkmj, "records", "--store", db)
        assert done.stdout.splitlines()[-1] == "35 hand records", done.stdout
        assert "hand record 7 fails its check" in done.stderr, done.stderr
        missing = run(hkmj, "replay", "--store", db, "--id", "7", code=1)
        assert "no hand record 7" in missing.stderr, missing.stderr

        for command in ("records", "replay", "export", "stats"):
            unnamed = run(hkmj, command, code=2).stderr
            wanted = f"hkmj {command}: --store PATH is required (the progress database)\n"
            assert unnamed == wanted, unnamed
        run(hkmj, "records", "--store", str(pathlib.Path(tmp) / "none.db"), code=1)
        # A folder given as the store is named as such, by every command that reads records.
        folder = pathlib.Path(tmp) / "folder"
        folder.mkdir()
        for command in ("records", "replay", "export", "stats"):
            refused = run(hkmj, command, "--store", str(folder), code=1).stderr
            wanted = (f"hkmj {command}: progress store {folder} is a directory, not a file;"
                      " left alone\n")
            assert refused == wanted, refused
        assert not any(folder.iterdir()) and not list(pathlib.Path(tmp).glob("folder?*"))
        run(hkmj, "sim", "--mode", "1", "--hands", "1", "--keep", "5", code=2)
    print("records commands: ok")


if __name__ == "__main__":
    main()
