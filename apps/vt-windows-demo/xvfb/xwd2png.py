# Converts a 24- or 32-bit ZPixmap XWD screen dump (xwd -root) to an RGB PNG.
import struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
h = struct.unpack('>25I', data[:100])
header_size, fmt, depth, width, height = h[0], h[2], h[3], h[4], h[5]
byte_order, bpp, bpl, ncolors = h[7], h[11], h[12], h[19]
offset = header_size + ncolors * 12
rows = []
for y in range(height):
    step = bpp // 8   # bytes per pixel as stored
    row = data[offset + y * bpl: offset + (y + 1) * bpl]
    out = bytearray()
    for x in range(width):
        px = row[x * step: x * step + 4]
        if byte_order == 0:
            b, g, r = px[0], px[1], px[2]
        else:
            r, g, b = px[-3], px[-2], px[-1]
        out += bytes((r, g, b))
    rows.append(b'\x00' + bytes(out))
def chunk(t, d): return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0)) + chunk(b'IDAT', zlib.compress(b''.join(rows))) + chunk(b'IEND', b'')
open(sys.argv[2], 'wb').write(png)
