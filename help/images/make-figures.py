#!/usr/bin/env python3
"""Draws the figures of the help pages.

Each figure is written as SVG with nothing but the standard library and then
turned into PNG with rsvg-convert (the help viewer shows PNG without any image
plugin). The PNG files are kept in the repository, so building the help file
needs neither Python nor rsvg-convert; run this script again after changing a
figure:

    help/images/make-figures.py            # writes help/images/*.png

The curves are computed from the same rate laws the help pages teach, with
made-up constants chosen only to make the shapes easy to read.
"""

import math
import os
import subprocess
import sys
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


def fig_michaelis_menten():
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


def fig_initial_rate():
    s = Svg(520, 340)
    p = Plot(s, 80, 30, 400, 240, 0, 10, 0, 1.0)
    p.axes("tiempo (min)", "producto formado", range(0, 11, 2), [])
    # Product accumulates ever more slowly as the substrate is used up.
    p.curve(lambda t: 1 - math.exp(-0.35 * t), 0, 10)
    p.curve(lambda t: 0.35 * t, 0, 2.6, RED, 1.8, "7,4")
    s.text(p.px(2.7), p.py(0.9), "pendiente inicial = V<tspan dy='4' font-size='10'>0</tspan>", 13, "start", RED)
    s.text(p.px(6.0), p.py(0.72), "la reacción se frena:", 12, "start", GREY)
    s.text(p.px(6.0), p.py(0.72) + 15, "se gasta el sustrato", 12, "start", GREY)
    return s


def fig_double_reciprocal():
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
    s.text(p.px(3.0), p.py(0.85), "pendiente = K<tspan dy='4' font-size='10'>m</tspan><tspan dy='-4'> / V</tspan><tspan dy='4' font-size='10'>max</tspan>", 13, "middle", BLUE)
    return s


def fig_inhibition():
    # The four textbook types, two by two; i = I/Ki for the free enzyme and
    # I/Ki' for the enzyme-substrate complex, both 1 (mixed: Ki' = 3 Ki).
    s = Svg(560, 560)
    vmax, km = 2.5, 1.0
    sub = lambda t: "<tspan dy='3' font-size='9'>" + t + "</tspan><tspan dy='-3'>"
    cases = [
        ("Competitiva", "K" + sub("m") + " sube, V</tspan>" + sub("max") + " igual</tspan>",
         vmax, km * 2),
        ("Acompetitiva", "K" + sub("m") + " y V</tspan>" + sub("max") + " bajan igual</tspan>",
         vmax / 2, km / 2),
        ("No competitiva", "K" + sub("m") + " igual, V</tspan>" + sub("max") + " baja</tspan>",
         vmax / 2, km),
        ("Mixta", "V" + sub("max") + " baja, K</tspan>" + sub("m") + " sube o baja</tspan>",
         vmax / (1 + 1 / 3), km * 2 / (1 + 1 / 3)),
    ]
    for n, (title, note, v2, k2) in enumerate(cases):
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
    s.text(176, 549, "sin inhibidor", 12)
    s.line(320, 545, 350, 545, RED, 2.2, "7,4")
    s.text(356, 549, "con inhibidor", 12)
    return s


def ph_factor(ph, pk, on_low_side):
    # 10^(pKa - pH) for the acidic group, 10^(pH - pKa) for the basic one.
    return 10 ** (pk - ph) if on_low_side else 10 ** (ph - pk)


def fig_ph_profile():
    # pKa1 = 6.0 acting on Km, pKa2 = 8.5 acting on Vmax.
    s = Svg(560, 360)
    p = Plot(s, 80, 40, 430, 240, 4, 10, 0, 1.1)
    p.axes("pH", "V<tspan dy='4' font-size='10'>0</tspan><tspan dy='-4'> relativa</tspan>",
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
    s.text(336, 334, "S alta (S ≫ K<tspan dy='4' font-size='10'>m</tspan><tspan dy='-4'>)</tspan>", 12)
    s.line(90, 330, 120, 330, RED, 2.2, "7,4")
    s.text(126, 334, "S baja (S ≪ K<tspan dy='4' font-size='10'>m</tspan><tspan dy='-4'>)</tspan>", 12)
    return s


def fig_km_vmax_ph():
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
    s.text(190, 300, "el grupo básico actúa sobre V<tspan dy='4' font-size='10'>max</tspan>", 12, "middle")
    s.text(490, 300, "el grupo ácido actúa sobre K<tspan dy='4' font-size='10'>m</tspan>", 12, "middle")
    return s


def fig_weighted_fit():
    # The two extreme error models side by side, with the same points: the
    # figure shows what weighting is about without saying which one applies.
    s = Svg(600, 310)
    f = mm(2.6, 1.2)
    noise = [0.02, -0.015, 0.03, -0.02, 0.01, 0.025, -0.03]
    xs = [0.2, 0.5, 1.0, 2.0, 3.5, 5.5, 8.0]
    panels = [
        ("Error absoluto constante", "las barras son todas iguales", lambda y: 0.12),
        ("Error relativo constante", "las barras crecen con V<tspan dy='4' font-size='10'>0</tspan>",
         lambda y: 0.08 * y),
    ]
    for n, (title, note, error) in enumerate(panels):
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


def fig_main_window():
    s = Svg(560, 360)
    s.rect(10, 10, 540, 340, "#f4f4f4", "#333333", 1.5)
    s.rect(10, 10, 540, 24, "#dde6f0", "#333333", 1)
    s.text(20, 27, "Archivo   Enzima   Experimento   Resultados   Análisis   Volver a casa   Ayuda", 12)
    s.rect(10, 34, 150, 56, "#e8e8e8", "#333333", 1)
    s.text(85, 56, "Solución", 13, "middle", bold=True)
    s.text(85, 74, "remanente", 13, "middle")
    s.rect(160, 34, 260, 56, "#e8e8e8", "#333333", 1)
    s.text(290, 60, "Teclas de ayuda", 13, "middle", bold=True)
    s.rect(420, 34, 130, 56, "#e8e8e8", "#333333", 1)
    s.text(485, 56, "Reloj:", 13, "middle", bold=True)
    s.text(485, 74, "hora y día", 13, "middle")
    s.rect(10, 90, 150, 260, "#e8e8e8", "#333333", 1)
    s.text(85, 114, "Expt no.", 13, "middle", bold=True)
    for k, (lab, unit) in enumerate([("Vol:", "µL"), ("pH:", ""), ("S:", "mM"), ("I:", "mM")]):
        y = 132 + k * 34
        s.text(38, y + 16, lab, 12, "end")
        s.rect(44, y, 70, 22, "white", "#555555", 1)
        s.text(120, y + 16, unit, 12)
    s.text(85, 290, "resultado (V<tspan dy='4' font-size='10'>0</tspan><tspan dy='-4'>)</tspan>", 12, "middle")
    s.rect(20, 306, 60, 28, "#d0d0d0", "#555555", 1)
    s.text(50, 325, "Repetir", 12, "middle")
    s.rect(90, 306, 60, 28, "#d0d0d0", "#555555", 1)
    s.text(120, 325, "Ejecutar", 12, "middle")
    s.rect(160, 90, 390, 260, "white", "#333333", 1)
    s.text(355, 114, "Registro de absorbancia del último ensayo", 13, "middle", bold=True)
    p = Plot(s, 220, 130, 300, 170, 0, 2, 0, 1)
    x0, y0 = p.px(0), p.py(0)
    s.line(x0, y0, 520, y0, width=1.2)
    s.line(x0, y0, x0, 130, width=1.2)
    s.text(370, y0 + 20, "tiempo (min)", 12, "middle")
    s.text(210, 215, "A", 12, "end")
    p.curve(lambda t: 0.1 + 0.38 * t, 0, 2, BLUE)
    p.curve(lambda t: 0.1 + 0.36 * t, 0, 2, BLUE, 1.2)
    s.text(370, 336, "V<tspan dy='4' font-size='10'>0</tspan><tspan dy='-4'> = 1.52 µmol/min</tspan>", 12, "middle")
    return s


def fig_working_day():
    s = Svg(680, 230)
    left, right = 40, 650
    t0, t1 = 9.0, 24.0

    def x(h):
        return left + (h - t0) / (t1 - t0) * (right - left)

    bands = [
        (9.0, 10.0, "#c9d7ea", "planificación"),
        (10.0, 12.5, "#dff0d8", "ensayos y análisis"),
        (12.5, 13.5, "#f6e3b4", "almuerzo"),
        (13.5, 17.5, "#dff0d8", "ensayos y análisis"),
        (17.5, 18.0, "#f6e3b4", "café"),
        (18.0, 20.0, "#f3d9c2", "horas extra"),
        (20.0, 22.0, "#efc0a8", "noche"),
        (22.0, 24.0, "#e39b8b", "muy tarde"),
    ]
    for a, b, colour, label in bands:
        s.rect(x(a), 60, x(b) - x(a), 50, colour, "#555555", 1)
    for a, b, _, label in bands:
        mid = (x(a) + x(b)) / 2
        if b - a >= 2:
            s.text(mid, 90, label, 12, "middle")
    s.text(x(12.5) + 2, 52, "almuerzo", 11, "start")
    s.text(x(17.5) - 4, 52, "café (si te quedas)", 11, "end")
    s.text(x(9.5), 128, "plan", 11, "middle")
    for h in range(9, 25):
        s.line(x(h), 110, x(h), 116, width=1.2)
        s.text(x(h), 132 if h != 9 else 132, f"{h}" if h not in (9, 10) else "", 11, "middle")
    s.text(x(9), 148, "9:00", 11, "middle")
    s.text(x(10), 148, "10:00", 11, "middle")
    notes = [
        (12.5, "12:30 almuerzo (1 h)"),
        (17.5, "17:30 ¿trabajar hasta tarde?"),
        (20.0, "20:00 ¿seguir?"),
        (22.0, "22:00 accidentes muy probables"),
        (24.0, "24:00 a casa"),
    ]
    for k, (h, note) in enumerate(notes):
        y = 168 + (k % 3) * 18
        s.line(x(h), 116, x(h), y - 12, GREY, 1, "3,3")
        anchor = "end" if h >= 22 else "start"
        s.text(x(h) + (-3 if anchor == "end" else 3), y, note, 11, anchor)
    s.text(left, 30, "Un día de trabajo: cada ensayo y cada análisis cuestan media hora", 14, "start", bold=True)
    return s


def fig_precision():
    s = Svg(520, 320)
    values = [1.52, 1.47, 1.55, 1.50, 1.43, 1.49, 1.56, 1.51]
    n = len(values)
    mean = sum(values) / n
    sd = math.sqrt(sum((v - mean) ** 2 for v in values) / (n - 1))
    p = Plot(s, 80, 30, 400, 220, 0, n + 3, 1.3, 1.7)
    p.axes("repetición", "V<tspan dy='4' font-size='10'>0</tspan><tspan dy='-4'> (µmol/min)</tspan>",
           range(1, n + 1), [1.3, 1.4, 1.5, 1.6, 1.7], yfmt="{:.1f}")
    s.rect(p.px(0), p.py(mean + sd), p.w, p.py(mean - sd) - p.py(mean + sd), "#e3ecf7", "none", 0)
    p.hline(mean, BLUE, None)
    p.hline(mean + sd, BLUE, "5,4")
    p.hline(mean - sd, BLUE, "5,4")
    for k, v in enumerate(values):
        s.cross(p.px(k + 1), p.py(v), 5)
    s.text(p.px(n + 3) - 4, p.py(mean) - 6, "promedio", 12, "end", BLUE)
    s.text(p.px(n + 3) - 4, p.py(mean + sd) - 6, "promedio + DE", 12, "end", BLUE)
    s.text(p.px(n + 3) - 4, p.py(mean - sd) + 16, "promedio − DE", 12, "end", BLUE)
    return s


FIGURES = {
    "curva-mm": fig_michaelis_menten,
    "velocidad-inicial": fig_initial_rate,
    "dobles-reciprocos": fig_double_reciprocal,
    "inhibicion": fig_inhibition,
    "perfil-ph": fig_ph_profile,
    "km-vmax-ph": fig_km_vmax_ph,
    "ajuste-ponderado": fig_weighted_fit,
    "ventana": fig_main_window,
    "dia": fig_working_day,
    "precision": fig_precision,
}


def main():
    keep_svg = "--svg" in sys.argv
    for name, make in FIGURES.items():
        text = make().svg()
        png = os.path.join(HERE, name + ".png")
        with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False,
                                         encoding="utf-8") as f:
            f.write(text)
            svg_path = f.name
        try:
            subprocess.run(["rsvg-convert", "-f", "png", "-o", png, svg_path], check=True)
        finally:
            if keep_svg:
                os.replace(svg_path, os.path.join(HERE, name + ".svg"))
            else:
                os.unlink(svg_path)
        print(png)


if __name__ == "__main__":
    main()
