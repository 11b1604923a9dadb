'use strict';
// Enough PNG reading for our own files: 8-bit grey, grey+alpha, RGB or RGBA,
// not interlaced. Used by the web packer and the browser tests.
const zlib = require('node:zlib');

const CHANNELS = { 0: 1, 2: 3, 4: 2, 6: 4 };

// The picture's size from its header alone.
function pngSize(buf) {
  if (buf.length < 24 || buf.readUInt32BE(0) !== 0x89504e47 || buf.toString('latin1', 12, 16) !== 'IHDR') {
    throw new Error('not a PNG');
  }
  return { width: buf.readUInt32BE(16), height: buf.readUInt32BE(20) };
}

// -> { width, height, rgba } (rgba: width * height * 4 bytes, straight alpha).
function decodePng(buf) {
  const { width, height } = pngSize(buf);
  let off = 8;
  let channels = 0;
  const idat = [];
  while (off + 8 <= buf.length) {
    const len = buf.readUInt32BE(off);
    const type = buf.toString('latin1', off + 4, off + 8);
    const data = buf.subarray(off + 8, off + 8 + len);
    if (type === 'IHDR') {
      const depth = data[8];
      channels = CHANNELS[data[9]] || 0;
      if (depth !== 8 || !channels || data[12] !== 0) {
        throw new Error(`unsupported PNG (depth ${depth}, colour type ${data[9]}, interlace ${data[12]})`);
      }
    } else if (type === 'IDAT') {
      idat.push(data);
    } else if (type === 'IEND') {
      break;
    }
    off += 12 + len;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  if (raw.length < (stride + 1) * height) throw new Error('truncated PNG');
  const out = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = y * (stride + 1) + 1;
    const row = y * stride;
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? out[row + i - channels] : 0;
      const b = y > 0 ? out[row - stride + i] : 0;
      const c = y > 0 && i >= channels ? out[row - stride + i - channels] : 0;
      let v = raw[line + i];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c;
        const pa = Math.abs(p - a);
        const pb = Math.abs(p - b);
        const pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      out[row + i] = v & 0xff;
    }
  }
  if (channels === 4) return { width, height, rgba: out };
  const rgba = Buffer.alloc(width * height * 4);
  for (let i = 0; i < width * height; i++) {
    const s = i * channels;
    const grey = channels <= 2;
    rgba[i * 4] = out[s];
    rgba[i * 4 + 1] = grey ? out[s] : out[s + 1];
    rgba[i * 4 + 2] = grey ? out[s] : out[s + 2];
    rgba[i * 4 + 3] = channels === 2 ? out[s + 1] : 255;
  }
  return { width, height, rgba };
}

// A PAM file (what `dwebp -pam` writes) -> { width, height, rgba }.
function decodePam(buf) {
  const end = buf.indexOf('ENDHDR\n', 0, 'latin1');
  if (buf.toString('latin1', 0, 3) !== 'P7\n' || end < 0) throw new Error('not a PAM file');
  const header = buf.toString('latin1', 0, end);
  const field = (name) => Number((new RegExp(`^${name} (\\d+)$`, 'm').exec(header) || [])[1]);
  const width = field('WIDTH');
  const height = field('HEIGHT');
  if (field('DEPTH') !== 4 || field('MAXVAL') !== 255) throw new Error('PAM is not 8-bit RGBA');
  const rgba = buf.subarray(end + 7, end + 7 + width * height * 4);
  if (rgba.length !== width * height * 4) throw new Error('truncated PAM');
  return { width, height, rgba };
}

// Mean absolute difference per channel [r, g, b, a] of two pictures of one size.
function channelDifference(a, b) {
  if (a.width !== b.width || a.height !== b.height) return [Infinity, Infinity, Infinity, Infinity];
  const sum = [0, 0, 0, 0];
  for (let i = 0; i < a.rgba.length; i++) sum[i & 3] += Math.abs(a.rgba[i] - b.rgba[i]);
  const n = a.width * a.height;
  return sum.map((s) => s / n);
}

module.exports = { pngSize, decodePng, decodePam, channelDifference };
