"""The ten figures of the Doll layer; (0, 0) is between the figure's feet."""

import motifs as M
import style as S
from canvas import OUTLINE, SW, Path, darken, lighten, rot

SKIN = "#ffe2cc"
CHEEK = "#ff9fb5"
HEAD_Y = -66
HEAD_R = 24


def shadow(cv):
    cv.ellipse(0, 0, 30, 6, "#3a2219", None, opacity=0.16)


def body(cv, fill, w=22, top=-46, belly=None):
    p = Path()
    p.M(-w, -4)
    p.C(-w - 2, -20, -w * 0.75, top + 4, 0, top)
    p.C(w * 0.75, top + 4, w + 2, -20, w, -4)
    p.Q(0, 3, -w, -4)
    p.Z()
    cv.path(p, fill, OUTLINE, SW)
    if belly:
        cv.ellipse(0, -19, w * 0.55, 13, belly, OUTLINE, 2)


def feet(cv, fill, dx=11):
    for s in (-1, 1):
        cv.ellipse(s * dx, -2, 9, 5.5, fill, OUTLINE, SW)


def arms(cv, fill, y=-30, spread=24, up=None):
    for s in (-1, 1):
        if up == s:
            cv.ellipse(s * (spread + 2), y - 12, 6.5, 11, fill, OUTLINE, SW)
        else:
            cv.ellipse(s * spread, y, 6.5, 11, fill, OUTLINE, SW, angle=-s * 20)


def head(cv, fill, r=HEAD_R, y=HEAD_Y):
    cv.circle(0, y, r, fill, OUTLINE, SW)


def face(cv, y=HEAD_Y, dx=9, mouth="smile", cheeks=True, eye=OUTLINE):
    for s in (-1, 1):
        cv.ellipse(s * dx, y + 1, 3.4, 4.3, eye, None)
        cv.circle(s * dx - 1.1, y - 0.6, 1.3, "#ffffff", None)
        if cheeks:
            cv.ellipse(s * (dx + 6), y + 8, 4.5, 2.8, CHEEK, None, opacity=0.8)
    if mouth == "smile":
        cv.path(Path().M(-4.5, y + 9).Q(0, y + 13.5, 4.5, y + 9), "none", OUTLINE, 2.2)
    elif mouth == "open":
        p = Path().M(-5, y + 8.5).Q(0, y + 17, 5, y + 8.5).Z()
        cv.path(p, "#e0546f", OUTLINE, 2)


def bear(cv):
    fur, inner = "#c98b5e", "#f3cfa8"
    shadow(cv)
    feet(cv, fur)
    body(cv, fur, belly=inner)
    arms(cv, fur)
    for s in (-1, 1):
        cv.circle(s * 18, HEAD_Y - 18, 9, fur, OUTLINE, SW)
        cv.circle(s * 18, HEAD_Y - 18, 4.5, inner, None)
    head(cv, fur)
    cv.ellipse(0, HEAD_Y + 8, 11, 8, inner, OUTLINE, 2)
    face(cv, mouth=None)
    cv.ellipse(0, HEAD_Y + 4.5, 4, 3, OUTLINE, None)
    cv.path(Path().M(-3.5, HEAD_Y + 10).Q(0, HEAD_Y + 13, 3.5, HEAD_Y + 10), "none", OUTLINE, 2)
    M.bow(cv, 0, -44, 9, S.RASPBERRY, OUTLINE, 2.2, tails=False)


def bunny(cv):
    fur = "#fffdf8"
    shadow(cv)
    feet(cv, fur)
    body(cv, fur, belly="#ffe6ee")
    arms(cv, fur, up=1)
    for s, tilt in ((-1, -8), (1, 14)):
        sub = cv.sub()
        sub.ellipse(s * 10, HEAD_Y - 34, 8, 22, fur, OUTLINE, SW)
        sub.ellipse(s * 10, HEAD_Y - 32, 3.8, 15, "#ffc2d4", None)
        cv.group(sub, matrix=rot(tilt, s * 10, HEAD_Y - 16))
    head(cv, fur)
    face(cv, mouth=None)
    cv.path(Path().poly([(-3, HEAD_Y + 5), (3, HEAD_Y + 5), (0, HEAD_Y + 8.5)]), "#ff8fab", OUTLINE, 1.6)
    cv.path(Path().M(0, HEAD_Y + 8.5).L(0, HEAD_Y + 11).M(-4, HEAD_Y + 12).Q(0, HEAD_Y + 14, 4, HEAD_Y + 12), "none", OUTLINE, 1.8)
    cv.rect(-2.6, HEAD_Y + 11.5, 5.2, 4, "#ffffff", rx=1, stroke=OUTLINE, sw=1.2)
    M.bow(cv, 13, HEAD_Y - 20, 8, S.STRAWBERRY, OUTLINE, 2, tails=False)


def princess(cv):
    hair = "#ffd45e"
    shadow(cv)
    cv.path(Path().M(-24, HEAD_Y).C(-30, HEAD_Y + 30, -20, HEAD_Y + 40, -8, HEAD_Y + 36).L(8, HEAD_Y + 36)
            .C(20, HEAD_Y + 40, 30, HEAD_Y + 30, 24, HEAD_Y).Z(), hair, OUTLINE, SW)
    feet(cv, S.RASPBERRY, dx=9)
    p = Path()
    p.M(-10, -46).L(10, -46).L(27, -5)
    for j in range(6):
        x0 = 27 - j * 9
        p.Q(x0 - 4.5, 2, x0 - 9, -5)
    p.Z()
    cv.path(p, S.STRAWBERRY, OUTLINE, SW)
    cv.path(Path().M(-20, -14).Q(0, -8, 20, -14), "none", "#ffffff", 2.4, opacity=0.8)
    for x in (-12, 0, 12):
        cv.circle(x, -20 + abs(x) * 0.1, 2.2, "#ffffff", None)
    arms(cv, SKIN, y=-34, spread=17)
    cv.rect(-9, -50, 18, 10, S.RASPBERRY, rx=4, stroke=OUTLINE, sw=2)
    head(cv, SKIN)
    cv.path(Path().M(-24, HEAD_Y - 2).C(-22, HEAD_Y - 30, 22, HEAD_Y - 30, 24, HEAD_Y - 2)
            .Q(12, HEAD_Y - 14, 0, HEAD_Y - 12).Q(-12, HEAD_Y - 14, -24, HEAD_Y - 2).Z(), hair, OUTLINE, SW)
    face(cv)
    cr = Path().poly([(-14, HEAD_Y - 19), (-16, HEAD_Y - 36), (-7, HEAD_Y - 27), (0, HEAD_Y - 40), (7, HEAD_Y - 27), (16, HEAD_Y - 36), (14, HEAD_Y - 19)])
    cv.path(cr, M.GOLD, OUTLINE, 2.4)
    cv.circle(0, HEAD_Y - 25, 2.6, S.RASPBERRY, None)
    for x in (-8, 8):
        cv.circle(x, HEAD_Y - 23, 1.8, S.SKY, None)


def kitten(cv):
    fur, inner = "#bfb3de", "#ffc2d4"
    shadow(cv)
    cv.path(Path().M(18, -10).C(40, -14, 42, -40, 30, -48), "none", OUTLINE, 10)
    cv.path(Path().M(18, -10).C(40, -14, 42, -40, 30, -48), "none", fur, 5)
    feet(cv, fur)
    body(cv, fur, belly="#efeaff")
    arms(cv, fur)
    for s in (-1, 1):
        cv.path(Path().poly([(s * 22, HEAD_Y - 8), (s * 20, HEAD_Y - 34), (s * 4, HEAD_Y - 20)]), fur, OUTLINE, SW)
        cv.path(Path().poly([(s * 18, HEAD_Y - 13), (s * 18, HEAD_Y - 27), (s * 9, HEAD_Y - 19)]), inner, None)
    head(cv, fur)
    for x in (-5, 0, 5):
        cv.line(x, HEAD_Y - 23, x * 0.8, HEAD_Y - 15, darken(fur, 0.25), 2.2)
    face(cv, mouth=None)
    cv.path(Path().poly([(-2.5, HEAD_Y + 5), (2.5, HEAD_Y + 5), (0, HEAD_Y + 7.5)]), "#ff8fab", None)
    cv.path(Path().M(-5, HEAD_Y + 9).Q(-2.5, HEAD_Y + 12, 0, HEAD_Y + 8.5).Q(2.5, HEAD_Y + 12, 5, HEAD_Y + 9), "none", OUTLINE, 1.8)
    for s in (-1, 1):
        for dy in (-1, 3):
            cv.line(s * 13, HEAD_Y + 6 + dy, s * 28, HEAD_Y + 3 + dy * 1.6, OUTLINE, 1.3)
    cv.rect(-12, -47, 24, 5, S.SKY, rx=2.5, stroke=OUTLINE, sw=1.8)
    cv.circle(0, -41.5, 3.2, M.GOLD, OUTLINE, 1.4)


def unicorn(cv):
    fur = "#fffdf8"
    mane = (S.STRAWBERRY, S.LEMON, S.MINT, S.SKY, S.LAVENDER)
    shadow(cv)
    for j, c in enumerate(mane):
        cv.circle(22 + (j % 2) * 3 - j, HEAD_Y - 16 + j * 9, 8.5, c, OUTLINE, 2)
    cv.path(Path().M(-16, -14).C(-38, -10, -36, -40, -28, -44), "none", OUTLINE, 10)
    cv.path(Path().M(-16, -14).C(-38, -10, -36, -40, -28, -44), "none", S.LAVENDER, 5)
    feet(cv, "#ffc2d4")
    body(cv, fur)
    arms(cv, fur)
    head(cv, fur)
    for s in (-1, 1):
        cv.path(Path().poly([(s * 12, HEAD_Y - 18), (s * 20, HEAD_Y - 34), (s * 22, HEAD_Y - 14)]), fur, OUTLINE, 2.4)
    horn = Path().poly([(-6, HEAD_Y - 21), (0, HEAD_Y - 48), (6, HEAD_Y - 21)])
    cv.path(horn, M.GOLD, OUTLINE, 2.4)
    for j in range(3):
        y = HEAD_Y - 27 - j * 7
        cv.line(-4 + j * 1.2, y + 2, 4 - j * 1.2, y - 1, darken(M.GOLD, 0.3), 1.6)
    for j, c in enumerate(mane[:3]):
        cv.circle(-8 + j * 8, HEAD_Y - 19 + (j % 2) * 2, 6, c, OUTLINE, 1.8)
    face(cv)


def penguin(cv):
    slate, belly = "#5d6b8a", "#fffdf8"
    shadow(cv)
    feet(cv, "#ffae4a", dx=10)
    p = Path()
    p.M(-25, -4).C(-30, -40, -24, -90, 0, -92).C(24, -90, 30, -40, 25, -4).Q(0, 4, -25, -4).Z()
    cv.path(p, slate, OUTLINE, SW)
    cv.ellipse(0, -26, 17, 22, belly, OUTLINE, 2)
    for s in (-1, 1):
        cv.ellipse(s * 26, -34, 6, 16, darken(slate, 0.15), OUTLINE, SW, angle=-s * 18)
    fp = Path().M(0, -60).C(-8, -76, -22, -74, -18, -60).C(-15, -50, -6, -48, 0, -50).C(6, -48, 15, -50, 18, -60).C(22, -74, 8, -76, 0, -60).Z()
    cv.path(fp, belly, OUTLINE, 2)
    face(cv, y=-62, dx=8, mouth=None)
    cv.path(Path().poly([(-5, -56), (5, -56), (0, -49)]), "#ffae4a", OUTLINE, 1.8)
    cv.rect(-22, -47, 44, 8, S.MINT, rx=4, stroke=OUTLINE, sw=2)
    cv.rect(10, -43, 8, 16, S.MINT, rx=3, stroke=OUTLINE, sw=2)


def fairy(cv):
    hair = "#a0623e"
    shadow(cv)
    for s in (-1, 1):
        cv.ellipse(s * 24, -58, 16, 22, S.SKY, OUTLINE, 2.2, opacity=None, extra='fill-opacity="0.75"', angle=s * 25)
        cv.ellipse(s * 20, -28, 10, 13, lighten(S.SKY, 0.3), OUTLINE, 2.2, extra='fill-opacity="0.75"', angle=-s * 20)
    feet(cv, S.MINT, dx=8)
    p = Path().M(-9, -46).L(9, -46).L(22, -6).Q(11, 0, 0, -5).Q(-11, 0, -22, -6).Z()
    cv.path(p, S.MINT, OUTLINE, SW)
    for x, y in ((-8, -18), (6, -26), (10, -12)):
        M.star(cv, x, y, 3.2, "#ffffff", None, shine=False)
    arms(cv, SKIN, y=-34, spread=15, up=1)
    cv.line(17, -48, 28, -78, darken(S.CHOCOLATE, 0.1), 2.4)
    M.star(cv, 29, -82, 8, S.LEMON, OUTLINE, 2)
    cv.circle(0, HEAD_Y - 25, 10, hair, OUTLINE, SW)
    head(cv, SKIN)
    cv.path(Path().M(-24, HEAD_Y).C(-24, HEAD_Y - 28, 24, HEAD_Y - 28, 24, HEAD_Y)
            .Q(14, HEAD_Y - 10, 2, HEAD_Y - 14).Q(-12, HEAD_Y - 8, -24, HEAD_Y).Z(), hair, OUTLINE, SW)
    face(cv)
    M.flower(cv, -15, HEAD_Y - 14, 6, S.STRAWBERRY, S.LEMON, stroke=OUTLINE, sw=1.6)


def robot(cv):
    metal, dark = "#b9d3e8", "#7e9cb8"
    shadow(cv)
    for s in (-1, 1):
        cv.rect(s * 11 - 7, -10, 14, 10, dark, rx=3, stroke=OUTLINE, sw=SW)
    cv.rect(-22, -46, 44, 38, S.SKY, rx=9, stroke=OUTLINE, sw=SW)
    cv.rect(-12, -38, 24, 14, "#eaf6ff", rx=4, stroke=OUTLINE, sw=2)
    for j, c in enumerate((S.STRAWBERRY, S.LEMON, S.MINT)):
        cv.circle(-7 + j * 7, -31, 2.8, c, OUTLINE, 1.2)
    cv.rect(-8, -20, 16, 5, dark, rx=2.5, stroke=OUTLINE, sw=1.6)
    for s in (-1, 1):
        cv.rect(s * 27 - 5, -42, 10, 24, metal, rx=5, stroke=OUTLINE, sw=SW)
        cv.circle(s * 27, -16, 5, dark, OUTLINE, 2)
    cv.line(0, -88, 0, -100, OUTLINE, 2.4)
    cv.circle(0, -102, 5, "#ff6b6b", OUTLINE, 2)
    cv.rect(-25, -88, 50, 40, metal, rx=12, stroke=OUTLINE, sw=SW)
    for s in (-1, 1):
        cv.rect(s * 28 - 4, -74, 8, 14, dark, rx=3, stroke=OUTLINE, sw=2)
    cv.rect(-18, -81, 36, 26, "#3f5a78", rx=8, stroke=OUTLINE, sw=2)
    for s in (-1, 1):
        cv.ellipse(s * 8, -70, 4, 5, "#8ff0ff", None)
        cv.circle(s * 8 - 1, -71.5, 1.4, "#ffffff", None)
    cv.path(Path().M(-5, -62).Q(0, -58, 5, -62), "none", "#8ff0ff", 2.2)
    cv.ellipse(-15, -62, 3.2, 2, CHEEK, None, opacity=0.8)
    cv.ellipse(15, -62, 3.2, 2, CHEEK, None, opacity=0.8)


def puppy(cv):
    fur, ear = "#f6c28b", S.CHOCOLATE
    shadow(cv)
    cv.path(Path().M(-18, -12).Q(-34, -18, -32, -32), "none", OUTLINE, 9)
    cv.path(Path().M(-18, -12).Q(-34, -18, -32, -32), "none", fur, 4)
    feet(cv, fur)
    body(cv, fur, belly="#fff1dd")
    arms(cv, fur)
    head(cv, fur)
    cv.ellipse(8, HEAD_Y - 2, 9, 9, lighten(ear, 0.35), None)
    for s in (-1, 1):
        cv.ellipse(s * 24, HEAD_Y + 2, 8, 17, ear, OUTLINE, SW, angle=s * 18)
    cv.ellipse(0, HEAD_Y + 9, 10, 7.5, "#fff1dd", OUTLINE, 2)
    face(cv, mouth=None)
    cv.ellipse(0, HEAD_Y + 5, 4.2, 3, OUTLINE, None)
    cv.path(Path().M(-2.5, HEAD_Y + 12).Q(0, HEAD_Y + 19, 2.5, HEAD_Y + 12).Z(), "#ff7f9a", OUTLINE, 1.4)
    cv.path(Path().M(-5, HEAD_Y + 10).Q(-2.5, HEAD_Y + 13, 0, HEAD_Y + 10).Q(2.5, HEAD_Y + 13, 5, HEAD_Y + 10), "none", OUTLINE, 1.8)
    cv.rect(-14, -48, 28, 6, S.RASPBERRY, rx=3, stroke=OUTLINE, sw=2)
    cv.circle(0, -40, 4, M.GOLD, OUTLINE, 1.6)


def dragon(cv):
    fur, belly = "#8fd9a8", "#ffe9a0"
    shadow(cv)
    cv.path(Path().M(16, -8).C(40, -6, 46, -28, 36, -38), "none", OUTLINE, 11)
    cv.path(Path().M(16, -8).C(40, -6, 46, -28, 36, -38), "none", fur, 6)
    cv.path(Path().poly([(33, -36), (44, -46), (38, -32)]), S.PISTACHIO, OUTLINE, 2)
    for s in (-1, 1):
        w = Path().M(s * 14, -40).Q(s * 36, -62, s * 40, -44).Q(s * 34, -44, s * 32, -36).Q(s * 26, -38, s * 18, -30).Z()
        cv.path(w, S.LAVENDER, OUTLINE, 2.4)
    feet(cv, fur)
    body(cv, fur)
    for j in range(3):
        y = -32 + j * 9
        cv.ellipse(0, y, 10 - abs(j - 1) * 1.5, 4.2, belly, OUTLINE, 1.6)
    arms(cv, fur)
    for s in (-1, 1):
        cv.path(Path().poly([(s * 8, HEAD_Y - 20), (s * 16, HEAD_Y - 38), (s * 17, HEAD_Y - 16)]), S.CREAM, OUTLINE, 2.2)
    for j, x in enumerate((-8, 0, 8)):
        cv.path(Path().poly([(x - 5, HEAD_Y - 21), (x, HEAD_Y - 31 - (j == 1) * 3), (x + 5, HEAD_Y - 21)]), S.PISTACHIO, OUTLINE, 2)
    head(cv, fur)
    cv.ellipse(0, HEAD_Y + 9, 12, 8, lighten(fur, 0.35), OUTLINE, 2)
    for s in (-1, 1):
        cv.circle(s * 4, HEAD_Y + 7, 1.5, OUTLINE, None)
    face(cv, mouth=None)
    cv.path(Path().M(-5, HEAD_Y + 12).Q(0, HEAD_Y + 16, 5, HEAD_Y + 12), "none", OUTLINE, 2)


DOLLS = [bear, bunny, princess, kitten, unicorn, penguin, fairy, robot, puppy, dragon]


def doll(cv, i):
    DOLLS[i](cv)
