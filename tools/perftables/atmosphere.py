"""The standard atmosphere and the airspeed conversions the tables are built on.

Units: feet, knots, degrees Celsius. The troposphere lapses at 1.9812 K per
1000 ft to the tropopause at 36,089 ft; above it the temperature stays at
216.65 K and the pressure falls with a scale height of 20,805.8 ft. Calibrated
airspeed and Mach are related through the subsonic impact-pressure relations
with a sea-level speed of sound of 661.4786 kt.
"""
import math

T0 = 288.15  # K
LAPSE = 0.0019812  # K per ft
TROPOPAUSE = 36089.24  # ft
DELTA_TROPOPAUSE = 0.223361
SCALE_HEIGHT = 20805.8  # ft
A0 = 661.4786  # kt
P0 = 2116.22  # lb/ft^2


def theta(h):
    """Temperature ratio of the standard day at h ft."""
    return (T0 - LAPSE * min(h, TROPOPAUSE)) / T0


def isa_temp(h):
    """Standard-day static temperature (deg C) at h ft."""
    return theta(h) * T0 - 273.15


def delta(h):
    """Pressure ratio at h ft."""
    if h <= TROPOPAUSE:
        return theta(h) ** 5.25588
    return DELTA_TROPOPAUSE * math.exp(-(h - TROPOPAUSE) / SCALE_HEIGHT)


def sigma(h):
    """Density ratio of the standard day at h ft."""
    return delta(h) / theta(h)


def altitude_of_delta(d):
    """Pressure altitude (ft) of a pressure ratio."""
    if d >= DELTA_TROPOPAUSE:
        return (1.0 - d ** (1.0 / 5.25588)) * T0 / LAPSE
    return TROPOPAUSE + SCALE_HEIGHT * math.log(DELTA_TROPOPAUSE / d)


def speed_of_sound(h):
    return A0 * math.sqrt(theta(h))


def cas_to_mach(cas, h):
    qc = (1.0 + 0.2 * (cas / A0) ** 2) ** 3.5 - 1.0
    return math.sqrt(5.0 * ((qc / delta(h) + 1.0) ** (1.0 / 3.5) - 1.0))


def mach_to_cas(mach, h):
    qc = ((1.0 + 0.2 * mach * mach) ** 3.5 - 1.0) * delta(h)
    return A0 * math.sqrt(5.0 * ((qc + 1.0) ** (1.0 / 3.5) - 1.0))


def eas_to_mach(eas, h):
    """Mach of an equivalent airspeed: the true airspeed over the local speed of sound."""
    return eas / math.sqrt(sigma(h)) / speed_of_sound(h)


def theta_of_temp(t):
    """Temperature ratio of a temperature in deg C."""
    return (t + 273.15) / T0
