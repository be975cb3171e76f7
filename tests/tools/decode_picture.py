#!/usr/bin/python3
"""Reads a picture file with decoders nobody here wrote and writes it as a
binary PPM, so the tests can compare pixels.

    decode_picture.py KIND FILE OUT.ppm

KIND is png or bmp (Pillow), png-alpha (the PNG's alpha channel as grey,
by Pillow), xbm (ImageMagick, which reads the 16-bit layout as well as
the 8-bit one), svg (rsvg-convert), eps or ps
(Ghostscript at 72 dpi, one point per pixel), pdf (pdftoppm at 96 dpi,
one pixel per pixel of the modern pictures), or wmf (libwmf: wmf2svg must
convert it, wmf2gd renders it).  Exits non-zero, with the decoder's own
complaint on standard error, when a decoder fails or reports an error."""
import os
import subprocess
import sys
import tempfile

from PIL import Image


def run(args):
    r = subprocess.run(args, capture_output=True, text=True)
    err = r.stderr
    if r.returncode != 0 or 'Error' in err or 'error' in err:
        sys.stderr.write('%s failed (%d): %s\n' % (args[0], r.returncode, err))
        sys.exit(1)
    return r.stdout


def main():
    kind, path, out = sys.argv[1:4]
    with tempfile.TemporaryDirectory() as tmp:
        png = os.path.join(tmp, 'picture.png')
        if kind == 'xbm':
            run(['/usr/bin/convert', 'xbm:' + path, 'png:' + png])
            image = Image.open(png)
        elif kind in ('png', 'bmp'):
            image = Image.open(path)
            image.load()
            if image.format.lower() != kind:
                sys.stderr.write('%s is read as %s\n' % (path, image.format))
                sys.exit(1)
        elif kind == 'png-alpha':
            # The alpha channel as grey (255 everywhere for a picture without one).
            image = Image.open(path)
            image.load()
            if image.format.lower() != 'png':
                sys.stderr.write('%s is read as %s\n' % (path, image.format))
                sys.exit(1)
            image = image.convert('RGBA').getchannel('A')
        elif kind == 'svg':
            run(['rsvg-convert', '-o', png, path])
            image = Image.open(png)
        elif kind in ('eps', 'ps'):
            args = ['gs', '-q', '-dSAFER', '-dBATCH', '-dNOPAUSE', '-sDEVICE=png16m', '-r72',
                    '-dGraphicsAlphaBits=1', '-dTextAlphaBits=1', '-sOutputFile=' + png]
            if kind == 'eps':
                args.append('-dEPSCrop')
            run(args + [path])
            image = Image.open(png)
        elif kind == 'pdf':
            run(['pdftoppm', '-png', '-r', '96', '-singlefile', path, os.path.join(tmp, 'picture')])
            image = Image.open(png)
        elif kind == 'wmf':
            run(['wmf2svg', '-o', os.path.join(tmp, 'picture.svg'), path])
            run(['wmf2gd', '-t', 'png', '-o', png, path])
            image = Image.open(png)
        else:
            sys.stderr.write('unknown kind %s\n' % kind)
            sys.exit(2)
        image = image.convert('RGB')
        with open(out, 'wb') as f:
            f.write(b'P6\n%d %d\n255\n' % image.size)
            f.write(image.tobytes())


main()
