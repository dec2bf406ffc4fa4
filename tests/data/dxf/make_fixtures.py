#!/usr/bin/python3
"""Writes the DXF drawings the reader's tests open, with ezdxf and potrace.

Run from anywhere: /usr/bin/python3 tests/data/dxf/make_fixtures.py
The tests read the files as they are; this script only says how they were made.
"""
import math
import os
import subprocess
import tempfile

import ezdxf
from ezdxf import units

HERE = os.path.dirname(os.path.abspath(__file__))


def crlf(name):
    """Rewrites the file with CR LF line ends."""
    path = os.path.join(HERE, name)
    with open(path, 'rb') as f:
        data = f.read().replace(b'\r\n', b'\n')
    with open(path, 'wb') as f:
        f.write(data.replace(b'\n', b'\r\n'))


def r12_polylines():
    """R12: two POLYLINEs with bulged VERTEXes and a LINE, CR LF."""
    doc = ezdxf.new('R12')
    msp = doc.modelspace()
    # A 20 mm square whose top side is a half circle bulging upwards out of it.
    msp.add_polyline2d([(0, 0, 0), (20, 0, 0), (20, 20, 1), (0, 20, 0)], format='xyb',
                       close=True, dxfattribs={'color': 3})
    msp.add_polyline2d([(30, 0, -0.5), (50, 0, 0)], format='xyb')
    msp.add_line((0, -10), (50, -10), dxfattribs={'color': 1})
    doc.saveas(os.path.join(HERE, 'r12_polylines_crlf.dxf'))
    crlf('r12_polylines_crlf.dxf')


def r2018_drawing():
    """2018: every section, a bulged closed LWPOLYLINE, a circle, an arc, a spline, an ellipse."""
    doc = ezdxf.new('R2018')
    doc.units = units.MM
    msp = doc.modelspace()
    msp.add_lwpolyline([(0, 0, 0.5), (20, 0, 0), (20, 10, -2), (10, 10, 0)], format='xyb',
                       close=True, dxfattribs={'color': 5})
    msp.add_circle((40, 5), 5)
    msp.add_arc((60, 0), 10, 0, 90, dxfattribs={'color': 2})
    msp.add_open_spline([(0, 20), (10, 30), (20, 30), (30, 20)], degree=3)
    msp.add_ellipse((100, 50), major_axis=(0, 20), ratio=0.5)
    doc.saveas(os.path.join(HERE, 'r2018_drawing.dxf'))


def skipped_entities():
    """What cannot be cut: a block with its INSERTs, TEXT, HATCH, an elliptical arc, a spline
    by fit points only, a rational spline, a line in paper space; and one LINE that is read.
    CR LF."""
    doc = ezdxf.new('R2010')
    bolt = doc.blocks.new(name='BOLT')
    bolt.add_circle((0, 0), 2)
    msp = doc.modelspace()
    msp.add_blockref('BOLT', (10, 10))
    msp.add_blockref('BOLT', (20, 10))
    msp.add_text('Stone', dxfattribs={'height': 3}).set_placement((0, 30))
    hatch = msp.add_hatch(color=2)
    hatch.paths.add_polyline_path([(0, 0), (5, 0), (5, 5)], is_closed=True)
    msp.add_ellipse((50, 50), major_axis=(10, 0), ratio=0.5, start_param=0,
                    end_param=math.pi)
    msp.add_spline(fit_points=[(0, 40), (5, 45), (10, 40), (15, 45)])
    msp.add_rational_spline([(0, 50), (5, 55), (10, 50), (15, 55)], weights=[1, 2, 2, 1])
    msp.add_line((0, 0), (30, 0))
    doc.layout('Layout1').add_line((0, 0), (100, 0))
    doc.saveas(os.path.join(HERE, 'skipped_entities_crlf.dxf'))
    crlf('skipped_entities_crlf.dxf')


def traced_ring():
    """potrace's DXF of a ring: a POLYLINE outside and one inside, bulged VERTEXes."""
    size, outer, inner = 64, 28, 14
    rows = []
    for y in range(size):
        bits = 0
        for x in range(size):
            d = math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2)
            bits = (bits << 1) | (1 if inner <= d <= outer else 0)
        rows.append(bits.to_bytes(size // 8, 'big'))
    with tempfile.TemporaryDirectory() as tmp:
        pbm = os.path.join(tmp, 'ring.pbm')
        with open(pbm, 'wb') as f:
            f.write(b'P4\n%d %d\n' % (size, size) + b''.join(rows))
        subprocess.run(['potrace', '-b', 'dxf', pbm, '-o', os.path.join(HERE, 'traced_ring.dxf')],
                       check=True)


if __name__ == '__main__':
    r12_polylines()
    r2018_drawing()
    skipped_entities()
    traced_ring()
