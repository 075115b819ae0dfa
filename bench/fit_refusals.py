#!/usr/bin/env python3
"""Counts the outcomes of the kinetic fit (and its advice) on series a
student would measure, for one or two builds of vornak-tool, shows which
outcomes a second build changes, and checks the last build's Ok fits
against an independent double-precision fit.

The series: random reference numbers; for each, substrate series at a pH
near the enzyme's optimum, I = 0, 5 to 12 points spread geometrically from
about 0.2 to 5 times the apparent Km, S typed to 2 or 3 significant figures,
an enzyme volume (2 figures, at least 5 uL) that keeps the rates measurable.
All the series of one enzyme go through one `simulate` run, so the noise
runs on as in one laboratory session; assays that come back TooSlow or
TooFast are left out, as a student would leave them out. A second set uses
the same designs without noise: the rate law's values, rounded to the four
decimals the program stores.

usage: bench/fit_refusals.py TOOL [OTHER_TOOL] [--refs N] [--series N] [--seed N]
"""

import argparse
import collections
import json
import math
import random
import subprocess
import sys

CODES = ["PR", "DH", "HY", "DC", "PH"]
Z95 = 1.96  # the rates' 3 % deviation is known: normal limits


def random_reference(rng):
    t = rng.randrange(5)
    return "%s/%d%d-%d%d%d-%d%d%d" % (CODES[t], rng.randrange(10), rng.randrange(10),
                                     rng.randrange(5), rng.randrange(5), t,
                                     rng.randrange(2), rng.randrange(2), rng.randrange(3))


def run(tool, args, text=""):
    p = subprocess.run([tool] + args, input=text, capture_output=True, text=True)
    if p.returncode != 0:
        raise RuntimeError("%s %s: %s" % (tool, " ".join(args), p.stderr))
    return p.stdout


def apparent(enzyme, ph, volume):
    """Apparent Km (mM) and Vmax (umol/min) at I = 0, in double: only used to
    design a series, never to check a fit."""
    a1 = 10 ** (enzyme["pKa1"] - ph)
    a2 = 10 ** (ph - enzyme["pKa2"])
    p1, p2 = enzyme["pKa1OnVmax"], enzyme["pKa2OnVmax"]
    km = enzyme["km"] * (1 + (1 - p1) * a1 + (1 - p2) * a2)
    vmax = 0.25 * volume * enzyme["activityFactor"] / (1 + p1 * a1 + p2 * a2)
    return km, vmax


def figures(x, n):
    return float("%.*g" % (n, x))


def design(rng, enzyme, span):
    """One series: (volume, pH, [S...]), S from span[0] to span[1] times Km."""
    ph = round((enzyme["pKa1"] + enzyme["pKa2"]) / 2 + rng.uniform(-0.5, 0.5), 1)
    ph = min(10.0, max(4.0, ph))
    km, vmax_per_ul = apparent(enzyme, ph, 1.0)
    target = rng.uniform(1.5, 10.0)
    volume = max(5.0, figures(target / vmax_per_ul, 2))
    n = rng.randint(5, 12)
    lo = span[0] * km * rng.uniform(0.8, 1.25)
    hi = span[1] * km * rng.uniform(0.8, 1.25)
    s = []
    for i in range(n):
        x = lo * (hi / lo) ** (i / (n - 1))
        x = figures(x, rng.choice((2, 3)))
        if 0 < x <= 100 and x not in s:
            s.append(x)
    return volume, ph, s


def independent_fit(s, v):
    """Weighted least squares (sigma = 0.03 V) in double precision: the
    profile of chi2 over log Km (Vmax is linear), golden section, then
    Gauss-Newton; the covariance is the inverse of J'WJ, not rescaled."""
    w = [1 / (0.03 * y) ** 2 for y in v]

    def best_vmax(km):
        f = [x / (km + x) for x in s]
        num = sum(wi * yi * fi for wi, yi, fi in zip(w, v, f))
        den = sum(wi * fi * fi for wi, fi in zip(w, f))
        vm = num / den
        return vm, sum(wi * (yi - vm * fi) ** 2 for wi, yi, fi in zip(w, v, f))

    a, b = math.log(min(s) * 1e-4), math.log(max(s) * 1e4)
    g = (math.sqrt(5) - 1) / 2
    c, d = b - g * (b - a), a + g * (b - a)
    fc, fd = best_vmax(math.exp(c))[1], best_vmax(math.exp(d))[1]
    for _ in range(200):
        if fc < fd:
            b, d, fd = d, c, fc
            c = b - g * (b - a)
            fc = best_vmax(math.exp(c))[1]
        else:
            a, c, fc = c, d, fd
            d = a + g * (b - a)
            fd = best_vmax(math.exp(d))[1]
    km = math.exp((a + b) / 2)
    vm = best_vmax(km)[0]
    for _ in range(20):
        jtj = [[0.0, 0.0], [0.0, 0.0]]
        jtr = [0.0, 0.0]
        for x, y, wi in zip(s, v, w):
            j = (x / (km + x), -vm * x / (km + x) ** 2)
            r = y - vm * x / (km + x)
            for p in range(2):
                jtr[p] += wi * j[p] * r
                for q in range(2):
                    jtj[p][q] += wi * j[p] * j[q]
        det = jtj[0][0] * jtj[1][1] - jtj[0][1] ** 2
        inv = [[jtj[1][1] / det, -jtj[0][1] / det], [-jtj[0][1] / det, jtj[0][0] / det]]
        vm += inv[0][0] * jtr[0] + inv[0][1] * jtr[1]
        km += inv[1][0] * jtr[0] + inv[1][1] * jtr[1]
    return {"km": km, "vmax": vm, "kmHalfWidth": Z95 * math.sqrt(inv[1][1]),
            "vmaxHalfWidth": Z95 * math.sqrt(inv[0][0])}


def fit(tool, s, v):
    text = "".join("%r %r\n" % (x, y) for x, y in zip(s, v))
    return json.loads(run(tool, ["fit"], text))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("tools", nargs="+")
    ap.add_argument("--refs", type=int, default=180)
    ap.add_argument("--series", type=int, default=37, help="series per reference number")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--span", type=float, nargs=2, default=(0.2, 5.0),
                    help="lowest and highest S, as multiples of the apparent Km")
    ap.add_argument("--print-changed", type=int, default=0,
                    help="print this many changed series as S V lists")
    args = ap.parse_args()
    rng = random.Random(args.seed)

    noisy, clean = [], []
    for _ in range(args.refs):
        ref = random_reference(rng)
        enzyme = json.loads(run(args.tools[0], ["decode", ref]))
        designs = [design(rng, enzyme, args.span) for _ in range(args.series)]
        lines = "".join("%g %g %g 0\n" % (vol, ph, x) for vol, ph, s in designs for x in s)
        out = run(args.tools[0], ["simulate", ref], lines).split()
        k = 0
        for vol, ph, s in designs:
            km, vmax = apparent(enzyme, ph, vol)
            pts = [(x, float(o)) for x, o in zip(s, out[k:k + len(s)]) if o[0].isdigit()]
            k += len(s)
            if len(pts) >= 5:
                noisy.append((ref, [p[0] for p in pts], [p[1] for p in pts]))
            exact = [(x, round(vmax * x / (km + x), 4)) for x in s]
            exact = [(x, y) for x, y in exact if 0.2 <= y <= 10]
            if len(exact) >= 5:
                clean.append((ref, [p[0] for p in exact], [p[1] for p in exact]))

    for name, series in (("noisy", noisy), ("noise-free", clean)):
        outcomes = [collections.Counter() for _ in args.tools]
        far = [0] * len(args.tools)
        transitions = collections.Counter()
        changed = []
        worst = 0.0
        for ref, s, v in series:
            results = [fit(tool, s, v) for tool in args.tools]
            for i, r in enumerate(results):
                outcomes[i][r["outcome"], r.get("advice")] += 1
                far[i] += r["outcome"] == "Ok" and r["km"] > 10 * max(s)
            if len(results) == 2:
                transitions[results[0]["outcome"], results[1]["outcome"]] += 1
                if results[0]["outcome"] != results[1]["outcome"]:
                    changed.append((ref, s, v, results))
            if results[-1]["outcome"] == "Ok":
                ref_fit = independent_fit(s, v)
                for key in ("km", "vmax", "kmHalfWidth", "vmaxHalfWidth"):
                    worst = max(worst, abs(results[-1][key] / ref_fit[key] - 1))
        print("%s: %d series" % (name, len(series)))
        for tool, counts in zip(args.tools, outcomes):
            print("  %s:" % tool, ", ".join("%s%s %d" % (o, "/" + a if a else "", n)
                                            for (o, a), n in sorted(counts.items(), key=str)))
        print("  Ok with Km above 10 times the largest S:", ", ".join(map(str, far)))
        print("  largest relative difference of %s's Ok fits from the double-precision "
              "fit: %.2g" % (args.tools[-1], worst))
        if len(args.tools) == 2:
            print("  outcome first -> second:",
                  ", ".join("%s -> %s %d" % (a, b, n)
                            for (a, b), n in sorted(transitions.items()) if a != b) or "none")
            for ref, s, v, results in changed[:args.print_changed]:
                print("  ", ref, s, v, results[0], results[1])
    return 0


if __name__ == "__main__":
    sys.exit(main())
