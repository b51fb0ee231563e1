// Writes the magnetic-variation grid of the navigation database (magvar.dat)
// from the World Magnetic Model 2025 (the "magvar" package), run once:
//
//   npm install && node write_grid.js > ../../data/ndb/magvar.dat
//
// The grid has a cell every 2 degrees of latitude (-90 .. 90) and longitude
// (-180 .. 180), at sea level. Each line holds the variation and its yearly
// change. The database applies six years of yearly change to every cell of a
// file that carries the format's magic line, so the file is written as the
// straight-line model through the declination at the model's epoch, 2025.0:
// its base year is 2019 and each cell's variation is the 2025.0 declination
// less six years of change. Loaded, every cell is the 2025.0 declination; read
// for a date, it is that declination carried on at the yearly change.
// The yearly change is the mean over the model's five years of validity.
'use strict';

const { calculateMagVarForDecimalYear } = require('magvar');

const EPOCH = 2025.0;
const END = 2029.99;  // the last date the model is valid for
const YEARS_APPLIED = 6;  // the database's fixed advance for a file with the magic line
const BASE_YEAR = EPOCH - YEARS_APPLIED;

// Longitude differences of declination near the poles wrap; keep them short.
function wrap180(x) {
  let v = x % 360;
  if (v > 180) v -= 360;
  if (v <= -180) v += 360;
  return v;
}

// The model has no declination at the geographic pole itself; the pole rows
// take it a hair away, along their meridian.
function declination(lat, lon, year) {
  const l = Math.max(-89.999, Math.min(89.999, lat));
  return calculateMagVarForDecimalYear(year, l, lon, 0);
}

const lines = [`@VKTMAGVARv1_0 ${BASE_YEAR}`];
for (let lat = -90; lat <= 90; lat += 2) {
  for (let lon = -180; lon <= 180; lon += 2) {
    const now = declination(lat, lon, EPOCH);
    const later = declination(lat, lon, END);
    const change = wrap180(later - now) / (END - EPOCH);
    const base = wrap180(now - YEARS_APPLIED * change);
    // Columns: 1-9 longitude, 10-17 latitude, 18-25 variation, 28-34 change.
    lines.push(
      String(lon).padStart(9) + String(lat).padStart(8) + base.toFixed(2).padStart(8) + '  ' +
        change.toFixed(3).padStart(7));
  }
}
process.stdout.write(lines.join('\n') + '\n');
