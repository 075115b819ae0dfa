#!/usr/bin/env python3
"""Draws the figures of the help pages.

Each figure is written as SVG with nothing but the standard library and then
turned into PNG with rsvg-convert (the help viewer shows PNG without any image
plugin). The PNG files are kept in the repository, so building the help files
needs neither Python nor rsvg-convert; run this script again, for each
language, after changing a figure:

    help/images/make-figures.py            # Spanish: writes help/images/*.png
    help/images/make-figures.py --lang en  # English: writes help/en/images/*.png

Both languages draw the same figures; only the words (the LABELS table) and
the file names (FIGURES) differ.

The curves are computed from the same rate laws the help pages teach, with
made-up constants chosen only to make the shapes easy to read.
"""

import argparse
import math
import os
import subprocess
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
FONT = "Liberation Sans, DejaVu Sans, sans-serif"

BLUE = "#1f5fa8"
RED = "#b8322a"
GREEN = "#2e7d32"
GREY = "#777777"


def esc(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


class Svg:
    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.items = []

    def line(self, x1, y1, x2, y2, colour="black", width=1.5, dash=None):
        d = f' stroke-dasharray="{dash}"' if dash else ""
        self.items.append(
            f'<line x1="{x1:.1f}" y1="{y1:.1f}" x2="{x2:.1f}" y2="{y2:.1f}" '
            f'stroke="{colour}" stroke-width="{width}"{d}/>')

    def polyline(self, points, colour="black", width=2.0, dash=None):
        d = f' stroke-dasharray="{dash}"' if dash else ""
        pts = " ".join(f"{x:.1f},{y:.1f}" for x, y in points)
        self.items.append(
            f'<polyline points="{pts}" fill="none" stroke="{colour}" '
            f'stroke-width="{width}" stroke-linejoin="round"{d}/>')

    def rect(self, x, y, w, h, fill="none", colour="black", width=1.0):
        self.items.append(
            f'<rect x="{x:.1f}" y="{y:.1f}" width="{w:.1f}" height="{h:.1f}" '
            f'fill="{fill}" stroke="{colour}" stroke-width="{width}"/>')

    def circle(self, x, y, r, fill="black", colour="black"):
        self.items.append(
            f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{r}" fill="{fill}" stroke="{colour}"/>')

    def cross(self, x, y, d=4, colour="black"):
        self.line(x - d, y - d, x + d, y + d, colour, 1.6)
        self.line(x - d, y + d, x + d, y - d, colour, 1.6)

    def text(self, x, y, s, size=13, anchor="start", colour="black", bold=False,
             italic=False, rotate=None):
        extra = ""
        if bold:
            extra += ' font-weight="bold"'
        if italic:
            extra += ' font-style="italic"'
        if rotate is not None:
            extra += f' transform="rotate({rotate} {x:.1f} {y:.1f})"'
        # Leading blanks inside a tspan would be dropped by the renderer.
        s = s.replace("'> ", "'>&#160;")
        self.items.append(
            f'<text xml:space="preserve" x="{x:.1f}" y="{y:.1f}" font-family="{FONT}" font-size="{size}" '
            f'text-anchor="{anchor}" fill="{colour}"{extra}>{s}</text>')

    def svg(self):
        body = "\n".join(self.items)
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.width}" '
                f'height="{self.height}" viewBox="0 0 {self.width} {self.height}">\n'
                f'<rect width="100%" height="100%" fill="white"/>\n{body}\n</svg>\n')


class Plot:
    """A pair of axes inside an Svg, mapping data to pixels."""

    def __init__(self, svg, left, top, width, height, xmin, xmax, ymin, ymax):
        self.s = svg
        self.left, self.top, self.w, self.h = left, top, width, height
        self.xmin, self.xmax, self.ymin, self.ymax = xmin, xmax, ymin, ymax

    def px(self, x):
        return self.left + (x - self.xmin) / (self.xmax - self.xmin) * self.w

    def py(self, y):
        return self.top + self.h - (y - self.ymin) / (self.ymax - self.ymin) * self.h

    def axes(self, xlabel, ylabel, xticks=(), yticks=(), xfmt="{:g}", yfmt="{:g}"):
        s = self.s
        x0, y0 = self.px(self.xmin), self.py(self.ymin)
        s.line(x0, y0, self.left + self.w, y0, width=1.4)
        s.line(x0, y0, x0, self.top, width=1.4)
        for t in xticks:
            x = self.px(t)
            s.line(x, y0, x, y0 + 5, width=1.2)
            s.text(x, y0 + 19, xfmt.format(t), 12, "middle")
        for t in yticks:
            y = self.py(t)
            s.line(x0 - 5, y, x0, y, width=1.2)
            s.text(x0 - 8, y + 4, yfmt.format(t), 12, "end")
        s.text(self.left + self.w / 2, y0 + 38, xlabel, 14, "middle")
        s.text(self.left - 42, self.top + self.h / 2, ylabel, 14, "middle", rotate=-90)

    def curve(self, f, x1, x2, colour=BLUE, width=2.2, dash=None, steps=200):
        pts = []
        for i in range(steps + 1):
            x = x1 + (x2 - x1) * i / steps
            y = f(x)
            if y is None or not math.isfinite(y):
                continue
            pts.append((self.px(x), self.py(min(max(y, self.ymin), self.ymax))))
        self.s.polyline(pts, colour, width, dash)

    def hline(self, y, colour=GREY, dash="6,4", x1=None, x2=None):
        x1 = self.xmin if x1 is None else x1
        x2 = self.xmax if x2 is None else x2
        self.s.line(self.px(x1), self.py(y), self.px(x2), self.py(y), colour, 1.3, dash)

    def vline(self, x, colour=GREY, dash="6,4", y1=None, y2=None):
        y1 = self.ymin if y1 is None else y1
        y2 = self.ymax if y2 is None else y2
        self.s.line(self.px(x), self.py(y1), self.px(x), self.py(y2), colour, 1.3, dash)


def mm(vmax, km):
    return lambda s: vmax * s / (km + s)


def fig_michaelis_menten(t):
    s = Svg(520, 340)
    p = Plot(s, 80, 30, 400, 240, 0, 10, 0, 3.0)
    p.axes("S (mM)", "V<tspan dy='4' font-size='10'>0</tspan><tspan dy='-4'> (µmol/min)</tspan>",
           range(0, 11, 2), [0.5, 1.0, 1.5, 2.0, 2.5])
    vmax, km = 2.5, 1.0
    p.hline(vmax)
    p.hline(vmax / 2, x2=km)
    p.vline(km, y2=vmax / 2)
    p.curve(mm(vmax, km), 0, 10)
    s.text(p.px(6.2), p.py(vmax) - 8, "V<tspan dy='4' font-size='10'>max</tspan>", 14)
    s.text(p.px(km) + 6, p.py(0.12), "K<tspan dy='4' font-size='10'>m</tspan>", 14)
    s.text(p.px(2.1), p.py(vmax / 2) + 5, "V<tspan dy='4' font-size='10'>max</tspan><tspan dy='-4'> / 2</tspan>", 13)
    s.text(p.px(6.5), p.py(1.6), "V<tspan dy='4' font-size='10'>0</tspan><tspan dy='-4'> = V</tspan><tspan dy='4' font-size='10'>max</tspan><tspan dy='-4'>·S / (K</tspan><tspan dy='4' font-size='10'>m</tspan><tspan dy='-4'> + S)</tspan>", 13, "middle", BLUE)
    return s


def fig_initial_rate(t):
    s = Svg(520, 340)
    p = Plot(s, 80, 30, 400, 240, 0, 10, 0, 1.0)
    p.axes(t["time"], t["product"], range(0, 11, 2), [])
    # Product accumulates ever more slowly as the substrate is used up.
    p.curve(lambda t: 1 - math.exp(-0.35 * t), 0, 10)
    p.curve(lambda t: 0.35 * t, 0, 2.6, RED, 1.8, "7,4")
    s.text(p.px(2.7), p.py(0.9), t["initial slope"], 13, "start", RED)
    s.text(p.px(6.0), p.py(0.72), t["slows down"][0], 12, "start", GREY)
    s.text(p.px(6.0), p.py(0.72) + 15, t["slows down"][1], 12, "start", GREY)
    return s


def fig_double_reciprocal(t):
    s = Svg(520, 340)
    p = Plot(s, 80, 30, 400, 240, -1.5, 4, 0, 2.0)
    vmax, km = 2.5, 1.0
    x0 = p.px(0)
    y0 = p.py(0)
    s.line(p.px(-1.5), y0, p.px(4), y0, width=1.4)
    s.line(x0, y0, x0, p.top, width=1.4)
    s.text(p.left + p.w / 2 + 40, y0 + 38, "1 / S (1/mM)", 14, "middle")
    s.text(p.px(0) - 12, p.top + 8, "1 / V<tspan dy='4' font-size='10'>0</tspan>", 14, "end")
    f = lambda x: (km / vmax) * x + 1 / vmax
    p.curve(f, -1.0, 4, BLUE)
    for x in (0.25, 0.5, 1, 2, 3.5):
        s.cross(p.px(x), p.py(f(x) * (1 + 0.03 * math.sin(7 * x))), 4)
    s.circle(p.px(0), p.py(1 / vmax), 3.5, RED, RED)
    s.circle(p.px(-1 / km), p.py(0), 3.5, RED, RED)
    s.text(p.px(0) - 8, p.py(1 / vmax) + 4, "1 / V<tspan dy='4' font-size='10'>max</tspan>", 13, "end", RED)
    s.text(p.px(-1 / km), p.py(0) + 20, "−1 / K<tspan dy='4' font-size='10'>m</tspan>", 13, "middle", RED)
    s.text(p.px(3.0), p.py(0.85), t["slope"], 13, "middle", BLUE)
    return s


def fig_inhibition(t):
    # The four textbook types, two by two; i = I/Ki for the free enzyme and
    # I/Ki' for the enzyme-substrate complex, both 1 (mixed: Ki' = 3 Ki).
    s = Svg(560, 560)
    vmax, km = 2.5, 1.0
    constants = [
        (vmax, km * 2),
        (vmax / 2, km / 2),
        (vmax / 2, km),
        (vmax / (1 + 1 / 3), km * 2 / (1 + 1 / 3)),
    ]
    for n, ((title, note), (v2, k2)) in enumerate(zip(t["inhibition types"], constants)):
        left = 70 + (n % 2) * 260
        top = 40 + (n // 2) * 250
        p = Plot(s, left, top, 190, 150, 0, 10, 0, 2.8)
        x0, y0 = p.px(0), p.py(0)
        s.line(x0, y0, left + 190, y0, width=1.3)
        s.line(x0, y0, x0, top, width=1.3)
        s.text(left + 95, y0 + 20, "S", 13, "middle")
        s.text(left - 12, top + 80, "V<tspan dy='4' font-size='10'>0</tspan>", 13, "end")
        s.text(left + 95, top - 15, title, 14, "middle", bold=True)
        p.curve(mm(vmax, km), 0, 10, BLUE)
        p.curve(mm(v2, k2), 0, 10, RED, 2.2, "7,4")
        s.text(left + 95, y0 + 42, note, 12, "middle")
    s.line(140, 545, 170, 545, BLUE, 2.2)
    s.text(176, 549, t["without inhibitor"], 12)
    s.line(320, 545, 350, 545, RED, 2.2, "7,4")
    s.text(356, 549, t["with inhibitor"], 12)
    return s


def ph_factor(ph, pk, on_low_side):
    # 10^(pKa - pH) for the acidic group, 10^(pH - pKa) for the basic one.
    return 10 ** (pk - ph) if on_low_side else 10 ** (ph - pk)


def fig_ph_profile(t):
    # pKa1 = 6.0 acting on Km, pKa2 = 8.5 acting on Vmax.
    s = Svg(560, 360)
    p = Plot(s, 80, 40, 430, 240, 4, 10, 0, 1.1)
    p.axes("pH", t["relative rate"],
           range(4, 11), [0.25, 0.5, 0.75, 1.0])
    pk1, pk2, km = 6.0, 8.5, 1.0

    def v(ph, subs):
        fk = 1 + ph_factor(ph, pk1, True)
        fv = 1 + ph_factor(ph, pk2, False)
        return (1 / fv) * subs / (subs + km * fk)

    top_high = max(v(x / 100, 500 * km) for x in range(400, 1001))
    top_low = max(v(x / 100, 0.1 * km) for x in range(400, 1001))
    p.vline(pk1, y2=1.05)
    p.vline(pk2, y2=1.05)
    s.text(p.px(pk1), p.top - 6, "pK<tspan dy='4' font-size='10'>a1</tspan>", 13, "middle")
    s.text(p.px(pk2), p.top - 6, "pK<tspan dy='4' font-size='10'>a2</tspan>", 13, "middle")
    p.curve(lambda x: v(x, 500 * km) / top_high, 4, 10, BLUE)
    p.curve(lambda x: v(x, 0.1 * km) / top_low, 4, 10, RED, 2.2, "7,4")
    s.line(300, 330, 330, 330, BLUE, 2.2)
    s.text(336, 334, t["high S"], 12)
    s.line(90, 330, 120, 330, RED, 2.2, "7,4")
    s.text(126, 334, t["low S"], 12)
    return s


def fig_km_vmax_ph(t):
    # Same enzyme as fig_ph_profile: the acidic group acts on Km, the basic one on Vmax.
    s = Svg(640, 320)
    pk1, pk2 = 6.0, 8.5
    panels = [
        ("log V<tspan dy='4' font-size='10'>max</tspan>", lambda ph: -math.log10(1 + 10 ** (ph - pk2)), -2.5, 0.5, pk2),
        ("log K<tspan dy='4' font-size='10'>m</tspan>", lambda ph: math.log10(1 + 10 ** (pk1 - ph)), -0.5, 2.5, pk1),
    ]
    for n, (label, f, lo, hi, pk) in enumerate(panels):
        left = 80 + n * 300
        p = Plot(s, left, 30, 220, 200, 4, 10, lo, hi)
        p.axes("pH", label, range(4, 11, 2), [])
        p.vline(pk)
        s.text(p.px(pk) + 4, p.top + 12, "pK<tspan dy='4' font-size='10'>a</tspan>", 12)
        p.curve(f, 4, 10, BLUE)
    s.text(190, 300, t["basic group"], 12, "middle")
    s.text(490, 300, t["acidic group"], 12, "middle")
    return s


def fig_weighted_fit(t):
    # The two extreme error models side by side, with the same points: the
    # figure shows what weighting is about without saying which one applies.
    s = Svg(600, 310)
    f = mm(2.6, 1.2)
    noise = [0.02, -0.015, 0.03, -0.02, 0.01, 0.025, -0.03]
    xs = [0.2, 0.5, 1.0, 2.0, 3.5, 5.5, 8.0]
    errors = [lambda y: 0.12, lambda y: 0.08 * y]
    for n, ((title, note), error) in enumerate(zip(t["error models"], errors)):
        left = 70 + n * 280
        p = Plot(s, left, 40, 220, 220, 0, 8, 0, 3.0)
        p.axes("S (mM)", "V<tspan dy='4' font-size='10'>0</tspan><tspan dy='-4'> (µmol/min)</tspan>"
               if n == 0 else "", range(0, 9, 2), [0.5, 1.0, 1.5, 2.0, 2.5] if n == 0 else [])
        if n == 1:
            for t in [0.5, 1.0, 1.5, 2.0, 2.5]:
                s.line(p.px(0) - 5, p.py(t), p.px(0), p.py(t), width=1.2)
        s.text(left + 110, 25, title, 14, "middle", bold=True)
        p.curve(f, 0, 8)
        for k, x in enumerate(xs):
            y = f(x) * (1 + noise[k])
            e = error(f(x))
            s.line(p.px(x), p.py(y - e), p.px(x), p.py(y + e), RED, 1.4)
            s.line(p.px(x) - 4, p.py(y - e), p.px(x) + 4, p.py(y - e), RED, 1.4)
            s.line(p.px(x) - 4, p.py(y + e), p.px(x) + 4, p.py(y + e), RED, 1.4)
            s.cross(p.px(x), p.py(y), 4)
        s.text(p.px(2.6), p.py(0.7), note, 12, "start", RED)
    return s


def fig_main_window(t):
    s = Svg(560, 360)
    s.rect(10, 10, 540, 340, "#f4f4f4", "#333333", 1.5)
    s.rect(10, 10, 540, 24, "#dde6f0", "#333333", 1)
    s.text(20, 27, t["menu bar"], 12)
    # The three boxes of the top row, each a few lines (y, text, size, bold).
    for left, width, lines in [(10, 150, t["stock panel"]), (160, 260, t["keys panel"]),
                               (420, 130, t["clock panel"])]:
        s.rect(left, 34, width, 56, "#e8e8e8", "#333333", 1)
        for y, line, size, bold in lines:
            s.text(left + width / 2, y, line, size, "middle", bold=bold)
    s.rect(10, 90, 150, 260, "#e8e8e8", "#333333", 1)
    s.text(85, 114, t["expt no"], 13, "middle", bold=True)
    for k, (lab, unit) in enumerate([("Vol:", "µL"), ("pH:", ""), ("S:", "mM"), ("I:", "mM")]):
        y = 132 + k * 34
        s.text(38, y + 16, lab, 12, "end")
        s.rect(44, y, 70, 22, "white", "#555555", 1)
        s.text(120, y + 16, unit, 12)
    s.text(85, 290, t["result"], 12, "middle")
    s.rect(20, 306, 60, 28, "#d0d0d0", "#555555", 1)
    s.text(50, 325, t["repeat"], 12, "middle")
    s.rect(90, 306, 60, 28, "#d0d0d0", "#555555", 1)
    s.text(120, 325, t["run"], 12, "middle")
    s.rect(160, 90, 390, 260, "white", "#333333", 1)
    s.text(355, 114, t["trace title"], 13, "middle", bold=True)
    p = Plot(s, 220, 130, 300, 170, 0, 2, 0, 1)
    x0, y0 = p.px(0), p.py(0)
    s.line(x0, y0, 520, y0, width=1.2)
    s.line(x0, y0, x0, 130, width=1.2)
    s.text(370, y0 + 20, t["time"], 12, "middle")
    x, y, label, anchor, rotate = t["absorbance axis"]
    s.text(x, y, label, 12, anchor, rotate=rotate)
    p.curve(lambda t: 0.1 + 0.38 * t, 0, 2, BLUE)
    p.curve(lambda t: 0.1 + 0.36 * t, 0, 2, BLUE, 1.2)
    s.text(370, 336, "V<tspan dy='4' font-size='10'>0</tspan><tspan dy='-4'> = 1.52 µmol/min</tspan>", 12, "middle")
    return s


def fig_working_day(t):
    s = Svg(680, 230)
    left, right = 40, 650
    t0, t1 = 9.0, 24.0

    def x(h):
        return left + (h - t0) / (t1 - t0) * (right - left)

    spans = [
        (9.0, 10.0, "#c9d7ea"),
        (10.0, 12.5, "#dff0d8"),
        (12.5, 13.5, "#f6e3b4"),
        (13.5, 17.5, "#dff0d8"),
        (17.5, 18.0, "#f6e3b4"),
        (18.0, 20.0, "#f3d9c2"),
        (20.0, 22.0, "#efc0a8"),
        (22.0, 24.0, "#e39b8b"),
    ]
    bands = [span + (label,) for span, label in zip(spans, t["day bands"])]
    for a, b, colour, label in bands:
        s.rect(x(a), 60, x(b) - x(a), 50, colour, "#555555", 1)
    for a, b, _, label in bands:
        mid = (x(a) + x(b)) / 2
        if b - a >= 2:
            s.text(mid, 90, label, 12, "middle")
    s.text(x(12.5) + 2, 52, t["lunch"], 11, "start")
    s.text(x(17.5) - 4, 52, t["coffee"], 11, "end")
    s.text(x(9.5), 128, t["plan"], 11, "middle")
    for h in range(9, 25):
        s.line(x(h), 110, x(h), 116, width=1.2)
        s.text(x(h), 132 if h != 9 else 132, f"{h}" if h not in (9, 10) else "", 11, "middle")
    s.text(x(9), 148, "9:00", 11, "middle")
    s.text(x(10), 148, "10:00", 11, "middle")
    notes = zip((12.5, 17.5, 20.0, 22.0, 24.0), t["day notes"])
    for k, (h, note) in enumerate(notes):
        y = 168 + (k % 3) * 18
        s.line(x(h), 116, x(h), y - 12, GREY, 1, "3,3")
        anchor = "end" if h >= 22 else "start"
        s.text(x(h) + (-3 if anchor == "end" else 3), y, note, 11, anchor)
    s.text(left, 30, t["day title"], 14, "start", bold=True)
    return s


def fig_precision(t):
    s = Svg(520, 320)
    values = [1.52, 1.47, 1.55, 1.50, 1.43, 1.49, 1.56, 1.51]
    n = len(values)
    mean = sum(values) / n
    sd = math.sqrt(sum((v - mean) ** 2 for v in values) / (n - 1))
    p = Plot(s, 80, 30, 400, 220, 0, n + 3, 1.3, 1.7)
    p.axes(t["replicate"], "V<tspan dy='4' font-size='10'>0</tspan><tspan dy='-4'> (µmol/min)</tspan>",
           range(1, n + 1), [1.3, 1.4, 1.5, 1.6, 1.7], yfmt="{:.1f}")
    s.rect(p.px(0), p.py(mean + sd), p.w, p.py(mean - sd) - p.py(mean + sd), "#e3ecf7", "none", 0)
    p.hline(mean, BLUE, None)
    p.hline(mean + sd, BLUE, "5,4")
    p.hline(mean - sd, BLUE, "5,4")
    for k, v in enumerate(values):
        s.cross(p.px(k + 1), p.py(v), 5)
    s.text(p.px(n + 3) - 4, p.py(mean) - 6, t["mean"], 12, "end", BLUE)
    s.text(p.px(n + 3) - 4, p.py(mean + sd) - 6, t["mean + SD"], 12, "end", BLUE)
    s.text(p.px(n + 3) - 4, p.py(mean - sd) + 16, t["mean - SD"], 12, "end", BLUE)
    return s


def sub(t):
    """A subscript inside a line of text (closing the tspan opened by the last one)."""
    return "<tspan dy='3' font-size='9'>" + t + "</tspan><tspan dy='-3'>"


def low(t):
    """A subscript of the size the axis labels use."""
    return "<tspan dy='4' font-size='10'>" + t + "</tspan>"


# The words of the figures, by language. A figure's structure is the same in
# both; the main window's boxes carry different lines because the English
# program shows different texts there.
LABELS = {
    "es": {
        "time": "tiempo (min)",
        "product": "producto formado",
        "initial slope": "pendiente inicial = V" + low("0"),
        "slows down": ("la reacción se frena:", "se gasta el sustrato"),
        "slope": "pendiente = K" + low("m") + "<tspan dy='-4'> / V</tspan>" + low("max"),
        "inhibition types": [
            ("Competitiva", "K" + sub("m") + " sube, V</tspan>" + sub("max") + " igual</tspan>"),
            ("Acompetitiva", "K" + sub("m") + " y V</tspan>" + sub("max") + " bajan igual</tspan>"),
            ("No competitiva", "K" + sub("m") + " igual, V</tspan>" + sub("max") + " baja</tspan>"),
            ("Mixta", "V" + sub("max") + " baja, K</tspan>" + sub("m") + " sube o baja</tspan>"),
        ],
        "without inhibitor": "sin inhibidor",
        "with inhibitor": "con inhibidor",
        "relative rate": "V" + low("0") + "<tspan dy='-4'> relativa</tspan>",
        "high S": "S alta (S ≫ K" + low("m") + "<tspan dy='-4'>)</tspan>",
        "low S": "S baja (S ≪ K" + low("m") + "<tspan dy='-4'>)</tspan>",
        "basic group": "el grupo básico actúa sobre V" + low("max"),
        "acidic group": "el grupo ácido actúa sobre K" + low("m"),
        "error models": [
            ("Error absoluto constante", "las barras son todas iguales"),
            ("Error relativo constante", "las barras crecen con V" + low("0")),
        ],
        "menu bar": "Archivo   Enzima   Experimento   Resultados   Análisis   Volver a casa   Ayuda",
        "stock panel": [(56, "Solución", 13, True), (74, "remanente", 13, False)],
        "keys panel": [(60, "Teclas de ayuda", 13, True)],
        "clock panel": [(56, "Reloj:", 13, True), (74, "hora y día", 13, False)],
        "expt no": "Expt no.",
        "result": "resultado (V" + low("0") + "<tspan dy='-4'>)</tspan>",
        "repeat": "Repetir",
        "run": "Ejecutar",
        "trace title": "Registro de absorbancia del último ensayo",
        "absorbance axis": (210, 215, "A", "end", None),
        "day bands": ["planificación", "ensayos y análisis", "almuerzo", "ensayos y análisis",
                      "café", "horas extra", "noche", "muy tarde"],
        "lunch": "almuerzo",
        "coffee": "café (si te quedas)",
        "plan": "plan",
        "day notes": ["12:30 almuerzo (1 h)", "17:30 ¿trabajar hasta tarde?", "20:00 ¿seguir?",
                      "22:00 accidentes muy probables", "24:00 a casa"],
        "day title": "Un día de trabajo: cada ensayo y cada análisis cuestan media hora",
        "replicate": "repetición",
        "mean": "promedio",
        "mean + SD": "promedio + DE",
        "mean - SD": "promedio − DE",
    },
    "en": {
        "time": "time (min)",
        "product": "product formed",
        "initial slope": "initial slope = V" + low("0"),
        "slows down": ("the reaction slows down:", "the substrate is used up"),
        "slope": "slope = K" + low("m") + "<tspan dy='-4'> / V</tspan>" + low("max"),
        "inhibition types": [
            ("Competitive", "K" + sub("m") + " rises, V</tspan>" + sub("max") + " unchanged</tspan>"),
            ("Uncompetitive", "K" + sub("m") + " and V</tspan>" + sub("max") + " fall alike</tspan>"),
            ("Noncompetitive", "K" + sub("m") + " unchanged, V</tspan>" + sub("max") + " falls</tspan>"),
            ("Mixed", "V" + sub("max") + " falls, K</tspan>" + sub("m") + " rises or falls</tspan>"),
        ],
        "without inhibitor": "no inhibitor",
        "with inhibitor": "with inhibitor",
        "relative rate": "relative V" + low("0"),
        "high S": "high S (S ≫ K" + low("m") + "<tspan dy='-4'>)</tspan>",
        "low S": "low S (S ≪ K" + low("m") + "<tspan dy='-4'>)</tspan>",
        "basic group": "the basic group acts on V" + low("max"),
        "acidic group": "the acidic group acts on K" + low("m"),
        "error models": [
            ("Constant absolute error", "all the bars are the same"),
            ("Constant relative error", "the bars grow with V" + low("0")),
        ],
        "menu bar": "File   Enzyme   Experiment   Results   Analysis   Go home   Help",
        "stock panel": [(56, "Enzyme", 13, True), (74, "Stock left:", 13, False)],
        "keys panel": [(50, "F1 – Help", 12, False), (65, "F2 - How the program works", 12, False),
                       (80, "F3 - What to do next", 12, False)],
        "clock panel": [(56, "Time:", 13, True), (74, "Monday (day 1)", 12, False)],
        "expt no": "Expt no. 1",
        "result": "result (V" + low("0") + "<tspan dy='-4'>)</tspan>",
        "repeat": "Repeat",
        "run": "Run",
        "trace title": "Last experimental trace",
        "absorbance axis": (204, 215, "Absorbance", "middle", -90),
        "day bands": ["planning", "assays, analyses", "lunch", "assays, analyses",
                      "coffee", "overtime", "night", "very late"],
        "lunch": "lunch",
        "coffee": "coffee (if you stay)",
        "plan": "plan",
        "day notes": ["12:30 lunch (1 h)", "17:30 work late?", "20:00 carry on?",
                      "22:00 accidents very likely", "24:00 go home"],
        "day title": "A working day: each assay and each analysis takes half an hour",
        "replicate": "replicate",
        "mean": "mean",
        "mean + SD": "mean + SD",
        "mean - SD": "mean − SD",
    },
}

# Each figure and its file name in each language.
FIGURES = [
    (fig_michaelis_menten, {"es": "curva-mm", "en": "michaelis-menten"}),
    (fig_initial_rate, {"es": "velocidad-inicial", "en": "initial-rate"}),
    (fig_double_reciprocal, {"es": "dobles-reciprocos", "en": "double-reciprocal"}),
    (fig_inhibition, {"es": "inhibicion", "en": "inhibition"}),
    (fig_ph_profile, {"es": "perfil-ph", "en": "ph-profile"}),
    (fig_km_vmax_ph, {"es": "km-vmax-ph", "en": "km-vmax-ph"}),
    (fig_weighted_fit, {"es": "ajuste-ponderado", "en": "weighted-fit"}),
    (fig_main_window, {"es": "ventana", "en": "main-window"}),
    (fig_working_day, {"es": "dia", "en": "working-day"}),
    (fig_precision, {"es": "precision", "en": "precision"}),
]

# Where each language's pictures go: beside that language's pages.
OUTPUT_DIRS = {
    "es": HERE,
    "en": os.path.join(os.path.dirname(HERE), "en", "images"),
}


def main():
    parser = argparse.ArgumentParser(description="Draws the figures of the help pages.")
    parser.add_argument("--lang", choices=sorted(LABELS), default="es",
                        help="the language of the labels (default: es)")
    parser.add_argument("--svg", action="store_true", help="keep the SVG files too")
    args = parser.parse_args()
    labels = LABELS[args.lang]
    out_dir = OUTPUT_DIRS[args.lang]
    os.makedirs(out_dir, exist_ok=True)
    for make, names in FIGURES:
        name = names[args.lang]
        text = make(labels).svg()
        png = os.path.join(out_dir, name + ".png")
        with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False,
                                         encoding="utf-8") as f:
            f.write(text)
            svg_path = f.name
        try:
            subprocess.run(["rsvg-convert", "-f", "png", "-o", png, svg_path], check=True)
        finally:
            if args.svg:
                os.replace(svg_path, os.path.join(out_dir, name + ".svg"))
            else:
                os.unlink(svg_path)
        print(png)


if __name__ == "__main__":
    main()
