#!/usr/bin/env python3
"""Writes the interface sprites of the game as SVG files into assets/ui/.

One palette and one outline weight for every picture, so they read as a set at
phone size. Sizes are in reference pixels of the 1080 x 1920 portrait screen.
Nine-slice pictures carry their borders as data-slice="left bottom right top".

Lettering is written as outlines of DejaVu Sans, read with fontTools (Debian:
python3-fonttools, for the system python3).

Run from anywhere: python3 tools/sprites/make_sprites.py
"""
import html
import math
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "ui")

INK = "#2b2340"          # outlines
GOLD, GOLD_DARK, GOLD_LIGHT = "#ffc93c", "#d98e04", "#fff1b8"
GREEN, GREEN_DARK, GREEN_LIGHT = "#46d160", "#1f8f3a", "#c8f7cf"
BLUE, BLUE_DARK, BLUE_LIGHT = "#4aa8ff", "#1f64c8", "#cfe8ff"
RED, RED_DARK = "#ff5a5f", "#c92a3a"
ORANGE, ORANGE_DARK = "#ff9f2e", "#d66a00"
PURPLE, PURPLE_DARK = "#9b7bff", "#5b3fd1"
GREY, GREY_DARK, GREY_LIGHT = "#b8bcc8", "#6e7485", "#eef0f5"
CREAM, CREAM_DARK = "#fff6e3", "#f0d9ad"
WHITE = "#ffffff"
STEEL, STEEL_DARK = "#9aa6b8", "#5a6478"


def svg(name, w, h, body, slice_=None, defs=""):
    attr = f' data-slice="{slice_[0]} {slice_[1]} {slice_[2]} {slice_[3]}"' if slice_ else ""
    text = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}"{attr}>\n'
            f"<defs>{defs}</defs>\n{body}\n</svg>\n")
    with open(os.path.join(OUT, name + ".svg"), "w", encoding="utf-8") as f:
        f.write(text)


def grad(id_, top, bottom, x2="0", y2="1"):
    return (f'<linearGradient id="{id_}" x1="0" y1="0" x2="{x2}" y2="{y2}">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>')


def radial(id_, inner, outer):
    return (f'<radialGradient id="{id_}" cx="0.4" cy="0.35" r="0.7">'
            f'<stop offset="0" stop-color="{inner}"/><stop offset="1" stop-color="{outer}"/></radialGradient>')


def rrect(x, y, w, h, r, fill, stroke=INK, sw=6, extra=""):
    return (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" fill="{fill}" '
            f'stroke="{stroke}" stroke-width="{sw}" {extra}/>')


def circle(cx, cy, r, fill, stroke=INK, sw=6, extra=""):
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}" stroke="{stroke}" stroke-width="{sw}" {extra}/>'


def path(d, fill, stroke=INK, sw=6, extra=""):
    return (f'<path d="{d}" fill="{fill}" stroke="{stroke}" stroke-width="{sw}" '
            f'stroke-linejoin="round" stroke-linecap="round" {extra}/>')


FONTS = {"bold": "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
         "normal": "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}
_fonts = {}


def _font(weight):
    if weight not in _fonts:
        from fontTools.ttLib import TTFont  # Debian: python3-fonttools
        _fonts[weight] = TTFont(FONTS[weight])
    return _fonts[weight]


def _number(v):
    return f"{v:.2f}".rstrip("0").rstrip(".")


def text(x, y, s, size, fill, weight="bold", anchor="middle", stroke=None, sw=0):
    """Lettering as outlines: the game draws its pictures without system fonts,
    so a picture looks the same on every machine and needs no font lookup."""
    from fontTools.pens.svgPathPen import SVGPathPen
    from fontTools.pens.transformPen import TransformPen
    font = _font(weight)
    glyphs, cmap, hmtx = font.getGlyphSet(), font.getBestCmap(), font["hmtx"]
    kern = font["kern"].kernTables[0].kernTable if "kern" in font else {}
    scale = size / font["head"].unitsPerEm
    names = [cmap[ord(c)] for c in html.unescape(s)]
    advances = [hmtx[n][0] + (kern.get((n, names[i + 1]), 0) if i + 1 < len(names) else 0)
                for i, n in enumerate(names)]
    width = sum(advances) * scale
    pen_x = x - {"start": 0, "middle": width / 2, "end": width}[anchor]
    pen = SVGPathPen(glyphs, ntos=_number)
    for name, advance in zip(names, advances):
        glyphs[name].draw(TransformPen(pen, (scale, 0, 0, -scale, pen_x, y)))
        pen_x += advance * scale
    st = f' stroke="{stroke}" stroke-width="{sw}" paint-order="stroke"' if stroke else ""
    return f'<path d="{pen.getCommands()}" fill="{fill}"{st}/>'


def shine(x, y, w, h, r):
    """A soft highlight on the upper part of a shape."""
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" fill="#ffffff" opacity="0.35"/>'


# ---- panels, buttons, fields, bars ----------------------------------------

def panels():
    svg("panel", 256, 256,
        rrect(6, 6, 244, 244, 48, "url(#p)", sw=8) + rrect(22, 22, 212, 212, 34, CREAM, stroke=CREAM_DARK, sw=4),
        slice_=(64, 64, 64, 64), defs=grad("p", "#ffe3a3", "#f4b95a"))
    svg("panel_dark", 128, 128, rrect(3, 3, 122, 122, 32, "#1d1830", stroke="#000000", sw=3, extra='fill-opacity="0.72" stroke-opacity="0.4"'),
        slice_=(40, 40, 40, 40))
    svg("panel_header", 256, 128,
        rrect(6, 10, 244, 108, 40, "url(#h)", sw=7) + shine(22, 20, 212, 34, 17),
        slice_=(64, 48, 64, 48), defs=grad("h", "#ff8a5c", "#e8474e"))
    svg("panel_inner", 128, 128, rrect(4, 4, 120, 120, 28, "#ffffff", stroke=CREAM_DARK, sw=4), slice_=(36, 36, 36, 36))


def buttons():
    for name, top, bottom, dark in [("button_green", "#6ee07f", GREEN, GREEN_DARK),
                                    ("button_orange", "#ffc15e", ORANGE, ORANGE_DARK),
                                    ("button_blue", "#7cc2ff", BLUE, BLUE_DARK),
                                    ("button_red", "#ff8a8d", RED, RED_DARK),
                                    ("button_purple", "#bba5ff", PURPLE, PURPLE_DARK),
                                    ("button_gray", "#d6d9e0", GREY, GREY_DARK)]:
        body = (rrect(6, 14, 308, 108, 44, dark, sw=6) +            # the lip under the face
                rrect(6, 6, 308, 100, 44, "url(#b)", sw=6) +
                shine(24, 16, 272, 30, 15))
        svg(name, 320, 128, body, slice_=(56, 56, 56, 48), defs=grad("b", top, bottom))
    svg("button_round", 128, 128, circle(64, 68, 56, GREEN_DARK) + circle(64, 60, 56, "url(#b)") +
        '<ellipse cx="64" cy="34" rx="34" ry="14" fill="#fff" opacity="0.35"/>', defs=grad("b", "#6ee07f", GREEN))


def fields():
    svg("field", 128, 96, rrect(4, 4, 120, 88, 24, WHITE, stroke="#c9b48a", sw=4) +
        '<rect x="18" y="10" width="92" height="6" rx="3" fill="#000" opacity="0.06"/>', slice_=(32, 32, 32, 32))
    svg("bar_bg", 128, 48, rrect(3, 3, 122, 42, 21, "#3a2f55", stroke=INK, sw=4), slice_=(24, 24, 24, 24))
    svg("bar_fill", 128, 48, rrect(6, 6, 116, 36, 18, "url(#f)", stroke="none", sw=0) + shine(14, 10, 100, 10, 5),
        slice_=(24, 24, 24, 24), defs=grad("f", "#ffe066", "#ffae00"))
    svg("bar_fill_green", 128, 48, rrect(6, 6, 116, 36, 18, "url(#f)", stroke="none", sw=0) + shine(14, 10, 100, 10, 5),
        slice_=(24, 24, 24, 24), defs=grad("f", "#8af59a", "#27b14a"))
    svg("toggle_on", 160, 96, rrect(6, 6, 148, 84, 42, GREEN, sw=6) + circle(112, 48, 32, WHITE, sw=5))
    svg("toggle_off", 160, 96, rrect(6, 6, 148, 84, 42, GREY, sw=6) + circle(48, 48, 32, WHITE, sw=5))
    svg("checkbox", 96, 96, rrect(6, 6, 84, 84, 20, WHITE, sw=6))
    svg("dropdown", 256, 96, rrect(4, 4, 248, 88, 28, WHITE, stroke="#c9b48a", sw=4) +
        path("M206 38 L222 56 L238 38", "none", stroke=GREY_DARK, sw=7), slice_=(40, 40, 72, 40))


# ---- currencies ---------------------------------------------------------------

def coins():
    svg("coin", 128, 128,
        circle(64, 68, 56, GOLD_DARK) + circle(64, 62, 56, "url(#c)") +
        circle(64, 62, 40, "none", stroke=GOLD_DARK, sw=5) +
        path("M64 36 L71 53 L89 54 L75 66 L80 84 L64 74 L48 84 L53 66 L39 54 L57 53 Z", GOLD_LIGHT, stroke=GOLD_DARK, sw=4) +
        '<ellipse cx="44" cy="36" rx="14" ry="8" fill="#fff" opacity="0.6" transform="rotate(-30 44 36)"/>',
        defs=radial("c", "#ffe27a", GOLD))
    svg("green_coin", 128, 128,
        circle(64, 68, 56, GREEN_DARK) + circle(64, 62, 56, "url(#c)") +
        circle(64, 62, 40, "none", stroke=GREEN_DARK, sw=5) +
        text(64, 84, "$", 62, WHITE, stroke=GREEN_DARK, sw=6) +
        '<ellipse cx="44" cy="36" rx="14" ry="8" fill="#fff" opacity="0.6" transform="rotate(-30 44 36)"/>',
        defs=radial("c", "#9ff2a8", GREEN))
    # A jigsaw piece: the "puzzle" chip collected toward prizes.
    piece = ("M28 40 H52 C48 30 52 20 64 20 C76 20 80 30 76 40 H100 V64 C110 60 118 64 118 76 "
             "C118 88 110 92 100 88 V112 H28 Z")
    svg("prize_chip", 128, 128, path(piece, "url(#c)", sw=6) +
        path("M36 48 H56 M36 48 V70", "none", stroke="#fff", sw=6, extra='opacity="0.6"'),
        defs=grad("c", "#ffb3d1", "#e0457b"))
    svg("cash", 160, 112, rrect(8, 16, 144, 80, 12, "url(#c)", sw=6) + circle(80, 56, 22, "none", stroke=GREEN_DARK, sw=5) +
        text(80, 68, "$", 34, GREEN_DARK) + circle(30, 56, 6, GREEN_DARK, stroke="none", sw=0) +
        circle(130, 56, 6, GREEN_DARK, stroke="none", sw=0), defs=grad("c", "#b9f5c1", "#5ed27a"))


# ---- the nine prizes (generic devices, no brands) -------------------------------------

def prizes():
    defs = grad("m", "#f4f6fa", "#c9d0dc") + grad("d", "#4a4f63", "#23263a") + grad("s", "#8fd3ff", "#3a7bd5")
    W = 192
    # 0: earbuds beside their case
    bud = lambda x, flip: (rrect(x - 7, 70, 14, 52, 7, WHITE, sw=5) + circle(x + flip * 6, 66, 20, WHITE, sw=5) +
                           circle(x + flip * 14, 66, 7, "#cfd6e2", stroke="none", sw=0))
    body = (rrect(36, 118, 120, 58, 26, "url(#m)") + path("M44 134 H148", "none", stroke="#aab3c2", sw=4) +
            '<rect x="90" y="150" width="12" height="6" rx="3" fill="#46d160"/>' + bud(70, -1) + bud(122, 1))
    svg("prize_0", W, W, body, defs=defs)
    # 1: handheld console with two side controllers
    body = (rrect(20, 56, 40, 96, 18, "#ff5a5f") + rrect(132, 56, 40, 96, 18, "#4aa8ff") +
            rrect(52, 52, 88, 104, 8, "url(#d)") + rrect(60, 62, 72, 84, 4, "url(#s)", sw=3) +
            circle(40, 84, 8, INK, stroke="none", sw=0) + circle(152, 120, 8, INK, stroke="none", sw=0))
    svg("prize_1", W, W, body, defs=defs)
    # 2: virtual reality headset
    body = (path("M30 118 C10 118 12 70 40 66 H152 C180 70 182 118 162 118 H124 L110 100 H82 L68 118 Z", "url(#m)") +
            rrect(46, 76, 100, 26, 13, "url(#d)", sw=4) + path("M30 86 C8 90 8 62 40 60", "none", sw=8) +
            path("M162 86 C184 90 184 62 152 60", "none", sw=8))
    svg("prize_2", W, W, body, defs=defs)
    # 3: tablet on a kickstand with a keyboard cover
    body = (path("M40 40 H152 V128 H40 Z", "url(#d)") + path("M50 50 H142 V118 H50 Z", "url(#s)", sw=3) +
            path("M30 140 H162 L152 160 H40 Z", "#8e9ab0") +
            '<g fill="#5a6478">' + "".join(f'<rect x="{48 + i * 16}" y="145" width="10" height="6" rx="2"/>' for i in range(6)) + "</g>")
    svg("prize_3", W, W, body, defs=defs)
    # 4: smart watch
    body = (rrect(72, 12, 48, 44, 10, "#ff9f2e") + rrect(72, 136, 48, 44, 10, "#ff9f2e") +
            rrect(52, 46, 88, 100, 28, "url(#d)") + rrect(62, 58, 68, 76, 18, "url(#s)", sw=3) +
            rrect(138, 80, 10, 22, 4, "#c9d0dc", sw=4) +
            text(96, 106, "12:30", 20, WHITE))
    svg("prize_4", W, W, body, defs=defs)
    # 5: tablet
    body = (rrect(36, 20, 120, 152, 18, "url(#m)") + rrect(46, 34, 100, 122, 6, "url(#s)", sw=3) +
            circle(96, 164, 4, GREY_DARK, stroke="none", sw=0))
    svg("prize_5", W, W, body, defs=defs)
    # 6: phone with a large camera block
    body = (rrect(52, 12, 88, 168, 20, "url(#d)") + rrect(60, 24, 72, 104, 8, "url(#s)", sw=3) +
            rrect(64, 136, 64, 36, 12, "#5a6478", sw=4) +
            circle(80, 154, 9, "#1b1d2b", sw=3) + circle(104, 154, 9, "#1b1d2b", sw=3) +
            circle(120, 146, 4, GOLD, stroke="none", sw=0))
    svg("prize_6", W, W, body, defs=defs)
    # 7: phone, front
    body = (rrect(52, 12, 88, 168, 22, "url(#m)") + rrect(58, 20, 76, 152, 16, "url(#s)", sw=3) +
            rrect(80, 24, 32, 9, 4, INK, stroke="none", sw=0) +
            '<rect x="72" y="52" width="48" height="6" rx="3" fill="#fff" opacity="0.6"/>')
    svg("prize_7", W, W, body, defs=defs)
    # 8: laptop
    body = (rrect(36, 40, 120, 84, 8, "url(#m)") + rrect(44, 48, 104, 68, 4, "url(#s)", sw=3) +
            path("M14 132 H178 L166 152 H26 Z", "url(#m)") + rrect(80, 134, 32, 6, 3, GREY_DARK, stroke="none", sw=0))
    svg("prize_8", W, W, body, defs=defs)


# ---- props and mini-games ---------------------------------------------------------------

def wheel():
    """Prize wheel: eight segments around a hub. Segment i spans 45 degrees
    clockwise from 45 * i off the top, so its middle lies 22.5 + 45 * i
    clockwise from the top, where the wheel's template lays segment i out."""
    cols = [RED, GOLD, BLUE, GREEN, PURPLE, ORANGE, "#2ec4c4", "#ff7eb6"]
    cx = cy = 256
    r = 236
    segs = ""
    for i, c in enumerate(cols):
        a0 = math.radians(i * 45 - 90)
        a1 = math.radians(i * 45 - 45)
        x0, y0 = cx + r * math.cos(a0), cy + r * math.sin(a0)
        x1, y1 = cx + r * math.cos(a1), cy + r * math.sin(a1)
        segs += f'<path d="M{cx} {cy} L{x0:.1f} {y0:.1f} A{r} {r} 0 0 1 {x1:.1f} {y1:.1f} Z" fill="{c}" stroke="#fff" stroke-width="4"/>'
    bulbs = "".join(circle(cx + 246 * math.cos(math.radians(i * 22.5)), cy + 246 * math.sin(math.radians(i * 22.5)), 7,
                           GOLD_LIGHT, stroke=GOLD_DARK, sw=3) for i in range(16))
    svg("wheel", 512, 512, circle(cx, cy, 252, "url(#rim)", sw=8) + segs + bulbs +
        circle(cx, cy, 44, "url(#hub)", sw=6), defs=grad("rim", "#ffd56b", "#d98e04") + radial("hub", "#fff4c4", GOLD))
    svg("wheel_pointer", 96, 128, path("M48 120 L10 30 C10 4 86 4 86 30 Z", "url(#p)", sw=6) +
        circle(48, 34, 12, WHITE, sw=4), defs=grad("p", "#ff8a8d", RED_DARK))
    svg("wheel_light", 64, 64, circle(32, 32, 24, "url(#l)", stroke=GOLD_DARK, sw=4), defs=radial("l", "#ffffff", GOLD))


def props():
    svg("hammer", 160, 160,
        rrect(70, 64, 20, 88, 10, "url(#w)", sw=6, extra='transform="rotate(-35 80 80)"') +
        rrect(30, 20, 100, 52, 14, "url(#h)", sw=6, extra='transform="rotate(-35 80 80)"') +
        shine(40, 26, 80, 12, 6).replace("/>", ' transform="rotate(-35 80 80)"/>'),
        defs=grad("w", "#e0a96d", "#9c6230") + grad("h", "#c7d0de", "#6b7790"))
    svg("bomb", 160, 160,
        circle(76, 92, 54, "url(#b)") + rrect(92, 30, 28, 24, 6, STEEL, sw=5, extra='transform="rotate(35 106 42)"') +
        path("M114 32 C124 18 138 22 140 12", "none", stroke="#8a6a3a", sw=6) +
        path("M140 12 L146 2 M140 12 L152 14 M140 12 L134 2", "none", stroke=ORANGE, sw=5) +
        '<ellipse cx="56" cy="70" rx="16" ry="10" fill="#fff" opacity="0.4" transform="rotate(-35 56 70)"/>',
        defs=radial("b", "#6b6f86", "#1f2233"))
    wheel()
    # Slot machine: a cabinet with three windows, a reel strip and symbols.
    svg("slot_machine", 480, 400,
        rrect(8, 40, 464, 352, 40, "url(#cab)", sw=8) + rrect(30, 8, 420, 70, 30, "url(#top)", sw=7) +
        text(240, 58, "777", 44, GOLD_LIGHT, stroke=RED_DARK, sw=6) +
        "".join(rrect(44 + i * 136, 110, 120, 200, 16, "#ffffff", sw=6) for i in range(3)) +
        rrect(40, 330, 400, 40, 20, "#3a2f55", sw=5),
        defs=grad("cab", "#ff6b6b", "#b8203a") + grad("top", "#ffd56b", "#d98e04"))
    svg("slot_reel", 120, 360, rrect(3, 3, 114, 354, 14, "url(#r)", stroke=GREY, sw=4),
        slice_=(20, 20, 20, 20), defs=grad("r", "#ffffff", "#e6e9f0"))
    svg("slot_frame", 136, 216, rrect(6, 6, 124, 204, 18, "none", stroke=GOLD, sw=10) +
        '<rect x="12" y="12" width="112" height="40" fill="#000" opacity="0.12"/>' +
        '<rect x="12" y="164" width="112" height="40" fill="#000" opacity="0.12"/>')
    svg("slot_seven", 112, 112, text(56, 92, "7", 100, RED, stroke=INK, sw=6))
    svg("slot_bar", 112, 112, rrect(8, 34, 96, 44, 10, INK) + text(56, 69, "BAR", 32, WHITE))
    svg("slot_cherry", 112, 112, path("M40 70 C44 40 60 24 84 16 M72 70 C70 46 76 30 84 16", "none", stroke="#3c8a2e", sw=6) +
        circle(38, 80, 20, RED) + circle(74, 80, 20, RED) + path("M84 16 C96 10 104 20 96 28 C90 26 86 22 84 16 Z", GREEN))
    # Scratch ticket: the card, the silver cover and a cell.
    svg("scratch_card", 640, 800,
        rrect(8, 8, 624, 784, 48, "url(#card)", sw=8) + rrect(40, 40, 560, 100, 30, "url(#hd)", sw=6) +
        text(320, 108, "SCRATCH &amp; WIN", 48, WHITE, stroke=INK, sw=6) +
        rrect(40, 170, 560, 590, 30, "#fff6e3", stroke=CREAM_DARK, sw=5),
        defs=grad("card", "#9b7bff", "#5b3fd1") + grad("hd", "#ffc15e", ORANGE))
    svg("scratch_cover", 256, 256, rrect(0, 0, 256, 256, 24, "url(#sv)", stroke="none", sw=0) +
        "".join(f'<path d="M{x} 0 L{x - 256} 256" stroke="#fff" stroke-width="10" opacity="0.18"/>' for x in range(64, 520, 64)),
        slice_=(32, 32, 32, 32), defs=grad("sv", "#e3e7ee", "#9aa6b8", x2="1"))
    svg("scratch_cell", 160, 160, rrect(6, 6, 148, 148, 28, WHITE, stroke=CREAM_DARK, sw=5))
    svg("brush", 64, 64, circle(32, 32, 30, "#ffffff", stroke="none", sw=0))
    # Pointing hand for hints.
    hand = ("M52 120 C40 104 26 92 24 80 C22 70 32 64 42 72 L52 82 V24 C52 12 70 12 70 24 V64 "
            "C70 56 86 56 86 66 V70 C86 62 102 62 102 72 V76 C102 68 118 68 118 80 V104 C118 124 106 140 86 140 "
            "H70 C62 140 58 130 52 120 Z")
    svg("finger", 144, 152, path(hand, "url(#f)", sw=6) + path("M60 20 C60 16 64 14 66 18", "none", stroke="#fff", sw=4),
        defs=grad("f", "#ffe1c7", "#f3b98c"))
    # Award box (a gift chest) dropped into the arena.
    svg("award_box", 160, 160, rrect(20, 64, 120, 84, 12, "url(#g)") + rrect(12, 44, 136, 32, 10, "url(#g2)") +
        rrect(70, 44, 20, 104, 4, GOLD, sw=5) + path("M80 44 C60 10 30 30 56 44 M80 44 C100 10 130 30 104 44", "none", stroke=GOLD_DARK, sw=7),
        defs=grad("g", "#b18cff", "#6b46e0") + grad("g2", "#c9b0ff", "#8e6cff"))


# ---- icons ---------------------------------------------------------------------

def icons():
    S = 128
    def ico(name, body, defs=""):
        svg("icon_" + name, S, S, body, defs=defs)
    teeth = "".join(rrect(56, 8, 16, 26, 5, "url(#g)", sw=5, extra=f'transform="rotate({a} 64 64)"') for a in range(0, 360, 45))
    ico("settings", teeth + circle(64, 64, 40, "url(#g)") + circle(64, 64, 16, WHITE, sw=5), grad("g", "#c7d0de", STEEL_DARK))
    ico("close", circle(64, 64, 54, "url(#r)") + path("M44 44 L84 84 M84 44 L44 84", "none", stroke=WHITE, sw=14), grad("r", "#ff8a8d", RED_DARK))
    ico("video", rrect(12, 30, 86, 68, 16, "url(#v)") + path("M98 52 L118 38 V90 L98 76 Z", "url(#v)") +
        path("M44 48 L70 64 L44 80 Z", WHITE, sw=4), grad("v", "#7cc2ff", BLUE_DARK))
    ico("lock", path("M40 58 V42 C40 12 88 12 88 42 V58", "none", stroke=STEEL_DARK, sw=12) +
        rrect(26, 56, 76, 60, 14, "url(#l)") + circle(64, 82, 8, INK, stroke="none", sw=0) +
        rrect(60, 84, 8, 16, 3, INK, stroke="none", sw=0), grad("l", "#ffe066", GOLD_DARK))
    ico("gift", rrect(18, 54, 92, 62, 10, "url(#g)") + rrect(12, 38, 104, 24, 8, "url(#g)") +
        rrect(56, 38, 16, 78, 3, GOLD, sw=5) + path("M64 38 C48 8 22 24 44 38 M64 38 C80 8 106 24 84 38", "none", stroke=GOLD_DARK, sw=7),
        grad("g", "#ff8a8d", RED_DARK))
    ico("music", path("M48 96 V30 L100 20 V86", "none", stroke=INK, sw=10) + circle(38, 96, 16, "url(#m)") +
        circle(90, 86, 16, "url(#m)"), grad("m", "#bba5ff", PURPLE_DARK))
    ico("sound", path("M20 50 H42 L70 26 V102 L42 78 H20 Z", "url(#s)") +
        path("M84 46 C96 56 96 72 84 82 M96 34 C116 52 116 76 96 94", "none", stroke=INK, sw=8), grad("s", "#7cc2ff", BLUE_DARK))
    ico("sound_off", path("M20 50 H42 L70 26 V102 L42 78 H20 Z", "url(#s)") +
        path("M86 48 L114 80 M114 48 L86 80", "none", stroke=RED, sw=10), grad("s", "#d6d9e0", GREY_DARK))
    ico("vibration", rrect(40, 14, 48, 100, 12, "url(#p)") + rrect(48, 26, 32, 70, 4, BLUE_LIGHT, sw=3) +
        path("M22 40 L12 52 L22 64 L12 76 L22 88 M106 40 L116 52 L106 64 L116 76 L106 88", "none", stroke=INK, sw=6),
        grad("p", "#6b6f86", "#2a2d40"))
    ico("check", circle(64, 64, 54, "url(#c)") + path("M38 66 L56 84 L92 44", "none", stroke=WHITE, sw=14), grad("c", "#6ee07f", GREEN_DARK))
    ico("arrow", path("M24 52 H72 V28 L112 64 L72 100 V76 H24 Z", "url(#a)"), grad("a", "#ffe066", ORANGE_DARK))
    ico("star", path("M64 10 L80 44 L118 48 L90 74 L98 112 L64 92 L30 112 L38 74 L10 48 L48 44 Z", "url(#s)"),
        grad("s", "#fff1a8", GOLD_DARK))
    ico("calendar", rrect(14, 24, 100, 92, 14, WHITE) + rrect(14, 24, 100, 30, 14, "url(#r)") +
        rrect(34, 12, 12, 26, 6, STEEL_DARK, sw=4) + rrect(82, 12, 12, 26, 6, STEEL_DARK, sw=4) +
        text(64, 102, "7", 44, RED_DARK), grad("r", "#ff8a8d", RED))
    ico("slots", rrect(10, 24, 108, 80, 16, "url(#c)") +
        "".join(rrect(20 + i * 32, 38, 26, 52, 6, WHITE, sw=4) for i in range(3)) +
        "".join(text(33 + i * 32, 76, "7", 30, RED) for i in range(3)), grad("c", "#ff8a8d", RED_DARK))
    segs = "".join(f'<path d="M64 64 L{64 + 50 * math.cos(math.radians(a)):.1f} {64 + 50 * math.sin(math.radians(a)):.1f} '
                   f'A50 50 0 0 1 {64 + 50 * math.cos(math.radians(a + 60)):.1f} {64 + 50 * math.sin(math.radians(a + 60)):.1f} Z" '
                   f'fill="{c}" stroke="#fff" stroke-width="3"/>'
                   for a, c in zip(range(0, 360, 60), [RED, GOLD, BLUE, GREEN, PURPLE, ORANGE]))
    ico("spin", circle(64, 64, 56, GOLD, sw=6) + segs + circle(64, 64, 10, WHITE, sw=4) + path("M64 2 L54 20 H74 Z", RED, sw=4))
    ico("ticket", path("M14 34 H114 V52 C104 52 104 76 114 76 V94 H14 V76 C24 76 24 52 14 52 Z", "url(#t)") +
        '<path d="M44 40 V88" stroke="#fff" stroke-width="5" stroke-dasharray="6 6"/>' + text(82, 76, "$", 34, WHITE),
        grad("t", "#bba5ff", PURPLE_DARK))
    ico("cash_out", rrect(10, 30, 108, 68, 12, "url(#c)") + circle(64, 64, 20, "none", stroke=GREEN_DARK, sw=5) +
        text(64, 76, "$", 32, GREEN_DARK), grad("c", "#b9f5c1", "#4cc46a"))
    ico("chip_exchange", path("M34 40 H52 C48 30 52 22 64 22 C76 22 80 30 76 40 H94 V58 C104 54 112 58 112 68 C112 78 104 82 94 78 V100 H34 Z",
                              "url(#c)"), grad("c", "#ffb3d1", "#e0457b"))
    ico("info", circle(64, 64, 54, "url(#b)") + circle(64, 38, 8, WHITE, stroke="none", sw=0) +
        rrect(56, 54, 16, 44, 6, WHITE, stroke="none", sw=0), grad("b", "#7cc2ff", BLUE_DARK))
    ico("hammer", '<g transform="scale(0.8)">' + rrect(70, 64, 20, 88, 10, "url(#w)", sw=6, extra='transform="rotate(-35 80 80)"') +
        rrect(30, 20, 100, 52, 14, "url(#h)", sw=6, extra='transform="rotate(-35 80 80)"') + "</g>",
        grad("w", "#e0a96d", "#9c6230") + grad("h", "#c7d0de", "#6b7790"))
    ico("bomb", circle(60, 72, 44, "url(#b)") + rrect(76, 22, 22, 20, 5, STEEL, sw=4, extra='transform="rotate(35 87 32)"') +
        path("M94 24 C102 12 114 16 116 8", "none", stroke="#8a6a3a", sw=5), radial("b", "#6b6f86", "#1f2233"))


def main():
    os.makedirs(OUT, exist_ok=True)
    panels()
    buttons()
    fields()
    coins()
    prizes()
    props()
    icons()


if __name__ == "__main__":
    main()
