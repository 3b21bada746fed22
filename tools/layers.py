#!/usr/bin/env python3
"""Check the layering of the tree: which top-level folder may include which, and that the
engine names no game and no SDK.

From anywhere (it works on the tree it sits in):
  python3 tools/layers.py          includes that break the layering (exit 1 when any)
  python3 tools/layers.py names    game or SDK names under engine/ (exit 1 when any)
Includes are read as text ("..." includes only); a path is resolved from the including file's
folder first, then from the project root. Files are the ones git knows or would add, or every file
below the root outside build folders when there is no git checkout.
"""
import os, re, subprocess, sys

ALLOWED = {
    "engine": {"engine"},
    "utilities": {"engine", "utilities"},
    "widgets": {"engine", "utilities", "widgets"},
    "marketing_sdk": {"engine", "utilities", "marketing_sdk"},
    "video_recording": {"engine", "utilities", "widgets", "video_recording"},
    "game": {"engine", "utilities", "widgets", "marketing_sdk", "video_recording", "game", "minigames"},
    "minigames": {"engine", "utilities", "widgets", "marketing_sdk", "game", "minigames"},
}
# Inside marketing_sdk: core must not reach dummy or production.
SDK_INNER = {"core": {"core"}, "dummy": {"core", "dummy"}, "production": {"core", "dummy", "production"}}
INC = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCES = (".h", ".hpp", ".cpp", ".cc")

# Names of the game, its product and the SDK that must not appear under engine/ (case
# insensitive). Common words are matched whole, so "sprintf" or "lock_guard" pass.
GAME_NAMES = [
    r"red ?light", r"orvane", r"marketing", r"pinkman", r"confetti", r"gameplay",
    r"\bgame ?manager", r"\blevel ?controller", r"\bmove ?speed\b",
    r"\brunners?\b", r"\bdolls?\b", r"\bguards?\b", r"\bguard(aim|idle)\b", r"\bbots?\b",
    r"\bjog\b", r"\bsprint\b", r"\bcheer(ing)?\b", r"\brace\b",
    r"interstitial", r"\bgdpr", r"gameanalytics", r"firebase", r"facebook", r"\badjust\b",
]
NAMES = re.compile("|".join(f"(?:{n})" for n in GAME_NAMES), re.IGNORECASE)
SKIP_DIRS = {".git", "build", "node_modules"}


def tracked_files(under=""):
    try:
        out = subprocess.run(["git", "ls-files", "--cached", "--others", "--exclude-standard", "--",
                              under or "."], capture_output=True, text=True, check=True).stdout.split("\n")
        files = sorted({f for f in out if f and os.path.isfile(f)})
        if files:
            return files
    except (OSError, subprocess.CalledProcessError):
        pass
    found = []
    for root, dirs, names in os.walk(under or "."):
        dirs[:] = [d for d in dirs if d not in SKIP_DIRS and not d.startswith("build")]
        found += [os.path.normpath(os.path.join(root, n)) for n in names]
    return found


def top(path):
    parts = path.split("/")
    return parts[0], (parts[1] if len(parts) > 1 else "")


def check_includes():
    files = [f for f in tracked_files() if f.endswith(SOURCES)]
    bad = []
    for f in files:
        mod, sub = top(f)
        if mod not in ALLOWED:
            continue  # app/, tests/, bench/ may include anything
        with open(f, errors="replace") as fh:
            for n, line in enumerate(fh, 1):
                m = INC.match(line)
                if not m:
                    continue
                inc = m.group(1)
                cand = os.path.normpath(os.path.join(os.path.dirname(f), inc))
                target = cand if os.path.exists(cand) else os.path.normpath(inc)
                tmod, tsub = top(target)
                if tmod not in ALLOWED and tmod not in ("app", "tests", "bench"):
                    continue  # not ours (a system or third-party header)
                if tmod not in ALLOWED[mod]:
                    bad.append(f"{f}:{n}: {mod}/ includes {target} ({tmod}/ is above it)")
                elif mod == tmod == "marketing_sdk" and sub in SDK_INNER and tsub in SDK_INNER \
                        and tsub not in SDK_INNER[sub]:
                    bad.append(f"{f}:{n}: marketing_sdk/{sub} includes {target}")
    for b in bad:
        print(b)
    print(f"{len(bad)} layering problems in {len(files)} files")
    return 1 if bad else 0


def check_names():
    files = tracked_files("engine")
    bad = []
    for f in files:
        with open(f, errors="replace") as fh:
            for n, line in enumerate(fh, 1):
                for m in NAMES.finditer(line):
                    bad.append(f"{f}:{n}: '{m.group(0)}' names the game or the SDK; the engine knows neither")
    for b in bad:
        print(b)
    print(f"{len(bad)} game or SDK names in {len(files)} engine files")
    return 1 if bad else 0


def main(argv):
    os.chdir(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    if len(argv) > 1 and argv[1] == "names":
        return check_names()
    if len(argv) > 1:
        print(f"usage: {argv[0]} [names]", file=sys.stderr)
        return 2
    return check_includes()


if __name__ == "__main__":
    sys.exit(main(sys.argv))
