import sys, math, os
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
import readings
R = readings.default_reader()

def key(text):
    """(the reading tool's frequency, tie-break): the tool's own number, so the levels agree with
    tools/content/level_frequency.py; ties by the rarest piece."""
    f, _ = R.frequency(text)
    whole = ''.join(readings.han_runs(text))
    pieces = [p for run in readings.han_runs(text) for p in R._split(run, use_fixes=False)]
    rarest = min((R.character_frequency(p) if len(p) == 1 else R.phrase_frequency(p)) for p in pieces) if pieces else 0
    return (float(f), rarest)
