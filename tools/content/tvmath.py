"""Vectors, quaternions and Euler angles as the engine has them.

Left-handed, +y up, +z forward, +x right. Quaternions are (w, x, y, z) and rotate by the
usual right-hand formulas on the coordinates, so Euler (0, 90, 0) takes +z to +x.
Euler angles (x pitch, y yaw, z roll) apply z first, then x, then y: q = qy * qx * qz.
"""

import math


def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def scale(a, s):
    return (a[0] * s, a[1] * s, a[2] * s)


def lerp(a, b, t):
    return add(a, scale(sub(b, a), t))


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def length(a):
    return math.sqrt(dot(a, a))


def normalize(a):
    n = length(a)
    return (0.0, 0.0, 0.0) if n < 1e-12 else scale(a, 1.0 / n)


IDENTITY = (1.0, 0.0, 0.0, 0.0)


def angle_axis(degrees, axis):
    ax = normalize(axis)
    h = math.radians(degrees) * 0.5
    s = math.sin(h)
    return (math.cos(h), ax[0] * s, ax[1] * s, ax[2] * s)


def qmul(a, b):
    aw, ax, ay, az = a
    bw, bx, by, bz = b
    return (aw * bw - ax * bx - ay * by - az * bz,
            aw * bx + ax * bw + ay * bz - az * by,
            aw * by - ax * bz + ay * bw + az * bx,
            aw * bz + ax * by - ay * bx + az * bw)


def qconj(q):
    return (q[0], -q[1], -q[2], -q[3])


def rotate(q, v):
    p = qmul(qmul(q, (0.0, v[0], v[1], v[2])), qconj(q))
    return (p[1], p[2], p[3])


def euler(e):
    qx = angle_axis(e[0], (1, 0, 0))
    qy = angle_axis(e[1], (0, 1, 0))
    qz = angle_axis(e[2], (0, 0, 1))
    return qmul(qy, qmul(qx, qz))


def to_euler(q):
    """Euler angles of q in -180..180 (the engine reads them back in 0..360)."""
    w, x, y, z = q
    # Columns of the rotation matrix R = Ry * Rx * Rz.
    m20 = 2 * (x * z + w * y)  # row 0 of column 2
    m21 = 2 * (y * z - w * x)
    m22 = 1 - 2 * (x * x + y * y)
    m01 = 2 * (x * y + w * z)
    m11 = 1 - 2 * (x * x + z * z)
    m02 = 2 * (x * z - w * y)
    m00 = 1 - 2 * (y * y + z * z)
    sin_x = -m21
    if abs(sin_x) < 0.99999:
        ex = math.asin(max(-1.0, min(1.0, sin_x)))
        ey = math.atan2(m20, m22)
        ez = math.atan2(m01, m11)
    else:
        ex = math.copysign(math.pi / 2, sin_x)
        ey = math.atan2(-m02, m00)
        ez = 0.0
    return (math.degrees(ex), math.degrees(ey), math.degrees(ez))


def r(v, digits=3):
    """Rounds a number or a vector for the JSON files (and folds -0 into 0)."""
    if isinstance(v, (tuple, list)):
        return [r(x, digits) for x in v]
    out = round(float(v), digits)
    if out == 0:
        out = 0.0
    return int(out) if out == int(out) else out
