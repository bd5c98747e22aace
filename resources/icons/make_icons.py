#!/usr/bin/env python3
"""Draws the program icon: a steel rule on a blue tile, inch marks along its upper edge and
millimetre marks along its lower edge. Each size gets its own SVG whose edges and marks sit on
that size's pixel grid, so the small renders stay crisp; marks closer than a few pixels are left
out at that size. Renders the PNGs with rsvg-convert (Debian's librsvg2-bin).

Run from anywhere: python3 resources/icons/make_icons.py
"""
import pathlib
import subprocess

HERE = pathlib.Path(__file__).resolve().parent
SIZES = [16, 24, 32, 48, 64, 128, 256, 512]
SCALABLE = 256  # the drawing installed as the scalable icon

TILE_TOP, TILE_BOTTOM = "#3d7fc1", "#1d4673"
RULE, RULE_EDGE, MARK = "#f6c945", "#9c7400", "#1b1b1b"
LETTER = "#ffffff"


def rect(x, y, w, h, fill, extra=""):
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="{fill}"{extra}/>'


def marks(left, right, unit, levels, edge, direction, width):
    """A mark every unit along [left, right]; levels: (divisor, length), the longest first. Marks
    hang down from edge when direction > 0 and stand up on it otherwise."""
    out = []
    count = 0
    while True:
        pos = left + count * unit
        if pos > right - width:
            break
        for divisor, length in levels:
            if count % divisor == 0:
                x = round(pos)
                y = edge if direction > 0 else edge - length
                out.append(rect(x, y, width, length, MARK))
                break
        count += 1
    return out


def scale_levels(unit, table, min_gap):
    """Keeps the levels whose spacing is at least min_gap pixels at this size."""
    return [(divisor, length) for divisor, length in table if unit * divisor >= min_gap]


def letters(n, rule_top, rule_bottom, margin):
    """"in" above the rule at the left, "mm" below it at the right, as round-capped strokes."""
    s = n / 256
    w = 11 * s
    style = (f'fill="none" stroke="{LETTER}" stroke-width="{w:.2f}" '
             f'stroke-linecap="round" stroke-linejoin="round"')
    top_base = rule_top - 16 * s
    top_x = margin + 30 * s
    h = 27 * s
    paths = []
    # i: the stem and its dot
    paths.append(f'<path d="M{top_x:.2f},{top_base - h:.2f} V{top_base:.2f}" {style}/>')
    paths.append(f'<circle cx="{top_x:.2f}" cy="{top_base - h - 14 * s:.2f}" r="{w * 0.6:.2f}" '
                 f'fill="{LETTER}"/>')
    # n: a stem with one arch
    nx = top_x + 20 * s
    r = 9 * s
    paths.append(f'<path d="M{nx:.2f},{top_base:.2f} V{top_base - h:.2f} '
                 f'M{nx:.2f},{top_base - h + r:.2f} a{r:.2f},{r:.2f} 0 0 1 {2 * r:.2f},0 '
                 f'V{top_base:.2f}" {style}/>')
    # mm: two stems with two arches each, right-aligned under the rule
    base = rule_bottom + 16 * s + h
    mx = n - margin - 30 * s - 8 * 2 * r
    d = []
    for k in range(2):
        x0 = mx + k * 4.6 * r
        d.append(f'M{x0:.2f},{base:.2f} V{base - h:.2f} M{x0:.2f},{base - h + r:.2f} '
                 f'a{r:.2f},{r:.2f} 0 0 1 {2 * r:.2f},0 V{base:.2f} '
                 f'M{x0 + 2 * r:.2f},{base - h + r:.2f} a{r:.2f},{r:.2f} 0 0 1 {2 * r:.2f},0 '
                 f'V{base:.2f}')
    paths.append(f'<path d="{" ".join(d)}" {style}/>')
    return paths


def icon(n):
    margin = round(n / 32)
    radius = round(n * 0.16)
    # The smallest sizes get a taller rule, so the two rows of marks stay apart.
    rule_top = round(n * 0.34) if n >= 24 else int(n * 0.28)
    rule_bottom = n - rule_top
    rule_left = margin + max(1, round(n * 0.05))
    rule_right = n - rule_left
    edge = max(1, round(n / 64))
    tick = max(1, round(n / 128))
    height = rule_bottom - rule_top

    parts = [
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{n}" height="{n}" '
        f'viewBox="0 0 {n} {n}" shape-rendering="{"crispEdges" if n <= 48 else "auto"}">',
        '<defs><linearGradient id="tile" x1="0" y1="0" x2="0" y2="1">'
        f'<stop offset="0" stop-color="{TILE_TOP}"/><stop offset="1" stop-color="{TILE_BOTTOM}"/>'
        '</linearGradient></defs>',
        f'<rect x="{margin}" y="{margin}" width="{n - 2 * margin}" height="{n - 2 * margin}" '
        f'rx="{radius}" ry="{radius}" fill="url(#tile)" shape-rendering="auto"/>',
        rect(rule_left, rule_top, rule_right - rule_left, height, RULE_EDGE),
        rect(rule_left + edge, rule_top + edge, rule_right - rule_left - 2 * edge,
             height - 2 * edge, RULE),
    ]
    inner_left = rule_left + edge + max(1, round(n / 32))
    inner_right = rule_right - edge
    inch = (inner_right - inner_left) / 2.1  # a little over two inches of rule
    min_gap = 3 if n >= 24 else 2
    inch_levels = scale_levels(inch / 16, [(16, 0.46), (8, 0.34), (4, 0.24), (2, 0.16), (1, 0.10)],
                               min_gap)
    mm = inch / 25.4
    mm_levels = scale_levels(mm, [(10, 0.42), (5, 0.28), (1, 0.16)], min_gap)
    inner = height - 2 * edge
    parts += marks(inner_left, inner_right, inch / 16,
                   [(d, max(1, round(inner * f))) for d, f in inch_levels],
                   rule_top + edge, +1, tick)
    # The longest marks of the two rows never meet: at least one pixel of rule between them.
    top_longest = max(1, round(inner * inch_levels[0][1]))
    parts += marks(inner_left, inner_right, mm,
                   [(d, max(1, min(round(inner * f), inner - top_longest - 1)))
                    for d, f in mm_levels],
                   rule_bottom - edge, -1, tick)
    if n >= 64:
        parts += letters(n, rule_top, rule_bottom, margin)
    parts.append("</svg>")
    return "\n".join(parts) + "\n"


def main():
    src = HERE / "src"
    src.mkdir(exist_ok=True)
    for n in SIZES:
        svg = src / f"tolvane-{n}.svg"
        svg.write_text(icon(n), encoding="utf-8")
        png = HERE / f"tolvane-{n}.png"
        subprocess.run(["rsvg-convert", "-w", str(n), "-h", str(n), "-o", str(png), str(svg)],
                       check=True)
    (HERE / "tolvane.svg").write_text(icon(SCALABLE), encoding="utf-8")


if __name__ == "__main__":
    main()
