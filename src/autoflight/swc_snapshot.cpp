// Snapshot records of the stall-warning computers: the published block
// field by field, then the computer's own record in its fixed transfer
// order. A restore that reads a value that is no number leaves the computer
// as it was.
#include "autoflight/csswc.h"
#include "snap/sim_snap_record.h"
#include "snap/snap_transfer.h"

// Moves the computer's state through the snapshot in a fixed sequence, the same statements serving
// both saving and restoring. CSSWCOutput::Snap transfers the published block directly through
// SNAPtransfer, while CSSWC::Snap goes through a SimSnapRecord that carries filters and timers as
// members and plain values as typed fields. Position alone tells the values apart, so the
// sequence, the kind and the size of each entry are the format: moving, adding or dropping a line
// makes existing snapshots unreadable unless it is tied to SnapVersion. Each macro takes the size
// from the field itself, so changing a field's type changes the format too.
#define SWC_SNAP(field, kind) SNAPtransfer(static_cast<void*>(&(field)), kind, sizeof(field))
// Expects a local named record in the calling function. It expands to a single expression, which
// is what lets the version tests below guard one without braces.
#define SWC_FIELD(field, kind) record.Field(static_cast<void*>(&(field)), kind, sizeof(field))

int CSSWCOutput::Snap() {
  SWC_SNAP(spare79, SNAP_FLAGS);  // #23
  SWC_SNAP(valid, SNAP_FLAGS);
  SWC_SNAP(flapOutOfRange, SNAP_FLAGS);  // #20
  SWC_SNAP(flapBelowRange, SNAP_FLAGS);
  SWC_SNAP(gearInputClear, SNAP_FLAGS);
  SWC_SNAP(stallWarning, SNAP_FLAGS);  // #25
  SWC_SNAP(spare84, SNAP_FLAGS);       // #28
  SWC_SNAP(notReady, SNAP_FLAGS);
  SWC_SNAP(warningTestFlag, SNAP_FLAGS);
  // Numbers the floats for the loop below, whose list is one-based. Inserting a pointer in the
  // middle would shift the meaning of each later number without a compile error.
  float* const f[] = {&maxSpeed,          &speedLimitA,     &machLimitA,        &speedLimitB,
                      &machLimitB,        &referenceSpeed,  &speedLimitC,       &noData28,
                      &minSpeedReference, &machLimitC,      &machLimitC2,       &shakerAlpha,
                      &spare48,           &pitchLimit,      &fmcReferenceSpeed, &minManeuverSpeed,
                      &shakerSpeed,       &referenceSpeed2, &flapPosition};
  // Transfers the 19 floats in this order, each once: 19 sends flapPosition first, 15 then sends
  // fmcReferenceSpeed, and the closing 8 sends noData28. The list must remain a permutation of 1
  // to 19; a repeated number would leave another value out.
  for (int n : {19, 15, 18, 13, 12, 10, 5, 3, 11, 14, 17, 6, 9, 4, 2, 1, 16, 7, 8})
    SNAPtransfer(f[n - 1], SNAP_FLOAT, sizeof(float));
  SWC_SNAP(testTerm, SNAP_FLOAT);
  // The text goes as raw bytes with the size of the whole member, not up to its terminator, so the
  // length of the block does not depend on the message.
  SWC_SNAP(maintenanceText, SNAP_BYTES);
  return 1;
}

// Carries what the frame steps remember from one frame to the next. The input record, variant and
// shakerSpeedCap take no part, as ReadInputs and ReadConfiguration supply them. The numbers at the
// line ends do not follow the transfer sequence, so sorting the lines by them would break the
// format.
int CSSWC::Snap() {
  // side_ counts from 0, so the two computers write records numbered 1 and 2 and each finds its
  // own again.
  SimSnapRecord record("CSSWC", side_ + 1);
  record.Member(operationalTimer);                                  // #1
  record.Member(output);                                            // #245
  record.Member(reserve.lags[0]);                                   // #150
  record.Member(inhibitPulse);                                      // #2
  record.Member(reserve.pulses[0]);                                 // #3
  // Depends on history: the lift-off, flap retraction, climb or go-around press that set it may be
  // long past, so MinSpeedReference could not work it out again after a restore.
  SWC_FIELD(minSpeedLatch, SNAP_FLAGS);                             // #115
  // The steps in swc_laws.cpp and the input stage use none of the reserve entries. They still hold
  // their places here, because leaving one out would shift whatever follows it.
  SWC_FIELD(reserve.flags[0], SNAP_FLAGS);                          // #225
  SWC_FIELD(reserve.flags[1], SNAP_FLAGS);                          // #118
  // ReferenceSpeed works this out afresh on each call, from the movement flags and flapHoldTimer.
  // The timer further down is therefore what preserves the delay.
  SWC_FIELD(flapHold, SNAP_FLAGS);                                  // #117
  SWC_FIELD(reserve.flags[2], SNAP_FLAGS);                          // #143
  SWC_FIELD(reserve.flags[3], SNAP_FLAGS);                          // #148
  SWC_FIELD(reserve.flags[4], SNAP_FLAGS);                          // #145
  SWC_FIELD(reserve.flags[5], SNAP_FLAGS);                          // #144
  // The size is that of the entry as a whole, so one line moves both halves of a pair.
  SWC_FIELD(reserve.flagPairs[0], SNAP_FLAGS);                      // #32
  SWC_FIELD(reserve.flagPairs[1], SNAP_FLAGS);                      // #33
  SWC_FIELD(reserve.flags[6], SNAP_FLAGS);                          // #129
  // Belongs with extending and liftoffPulse. MinSpeedReference sets all three and ReferenceSpeed
  // reads them, so a call of ReferenceSpeed ahead of it in the frame needs the restored values.
  SWC_FIELD(retracting, SNAP_FLAGS);                                // #110
  SWC_FIELD(reserve.flags[7], SNAP_FLAGS);                          // #127
  SWC_FIELD(reserve.flags[8], SNAP_FLAGS);                          // #137
  SWC_FIELD(reserve.flags[9], SNAP_FLAGS);                          // #156
  SWC_FIELD(reserve.flags[10], SNAP_FLAGS);                         // #123
  SWC_FIELD(reserve.flags[11], SNAP_FLAGS);                         // #121
  SWC_FIELD(reserve.flags[12], SNAP_FLAGS);                         // #120
  SWC_FIELD(reserve.flags[13], SNAP_FLAGS);                         // #122
  SWC_FIELD(reserve.flags[14], SNAP_FLAGS);                         // #213
  SWC_FIELD(reserve.flagPairs[2], SNAP_FLAGS);                      // #25
  // Has to agree with marginLag, marginRate and marginSpeed. Restored as 0, it would make
  // LoadFactorAndAirborne throw away the two filter states and start again at the current target.
  SWC_FIELD(marginValid, SNAP_FLAGS);                               // #104
  SWC_FIELD(reserve.flags[15], SNAP_FLAGS);                         // #136
  SWC_FIELD(reserve.flags[16], SNAP_FLAGS);                         // #131
  SWC_FIELD(reserve.flags[17], SNAP_FLAGS);                         // #140
  SWC_FIELD(reserve.flagPairs[3], SNAP_FLAGS);                      // #238
  SWC_FIELD(reserve.flags[18], SNAP_FLAGS);                         // #130
  SWC_FIELD(reserve.flags[19], SNAP_FLAGS);                         // #219
  // Overwritten with airborne at the start of LoadFactorAndAirborne, so the restored airborne flag
  // decides what the next lift-off comparison sees.
  SWC_FIELD(prevAirborne, SNAP_FLAGS);                              // #116
  SWC_FIELD(reserve.flags[20], SNAP_FLAGS);                         // #207
  SWC_FIELD(operational, SNAP_FLAGS);                               // #4
  SWC_FIELD(reserve.flags[21], SNAP_FLAGS);                         // #146
  SWC_FIELD(reserve.flags[22], SNAP_FLAGS);                         // #147
  // Between 40 and 60 kt with valid air data AirLatch neither sets nor clears this. The saved flag
  // is then the only record of which state the aircraft came from, and without it the warning
  // could not be raised.
  SWC_FIELD(airLatch, SNAP_FLAGS);                                  // #5
  SWC_FIELD(reserve.flags[23], SNAP_FLAGS);                         // #227
  SWC_FIELD(reserve.flags[24], SNAP_FLAGS);                         // #171
  SWC_FIELD(reserve.flags[25], SNAP_FLAGS);                         // #172
  SWC_FIELD(reserve.flags[26], SNAP_FLAGS);                         // #173
  SWC_FIELD(reserve.flags[27], SNAP_FLAGS);                         // #192
  SWC_FIELD(reserve.flags[28], SNAP_FLAGS);                         // #135
  SWC_FIELD(stallWarningFlag, SNAP_FLAGS);                          // #84
  SWC_FIELD(reserve.flags[29], SNAP_FLAGS);                         // #134
  // If this came back as 0 in flight and the timers then reported airborne, MinSpeedReference
  // would see a lift-off that never took place and set minSpeedLatch.
  SWC_FIELD(airborne, SNAP_FLAGS);                                  // #26
  // WarningCore leaves this untouched while the airspeed is negative, so the saved result can
  // remain in use after a restore.
  SWC_FIELD(belowFloorSpeed, SNAP_FLAGS);                           // #73
  SWC_FIELD(reserve.flags[30], SNAP_FLAGS);                         // #226
  SWC_FIELD(liftoffPulse, SNAP_FLAGS);                              // #111
  SWC_FIELD(reserve.flags[31], SNAP_FLAGS);                         // #139
  SWC_FIELD(reserve.flags[32], SNAP_FLAGS);                         // #215
  SWC_FIELD(reserve.flags[33], SNAP_FLAGS);                         // #154
  SWC_FIELD(extending, SNAP_FLAGS);                                 // #109
  SWC_FIELD(reserve.flags[34], SNAP_FLAGS);                         // #153
  SWC_FIELD(reserve.flags[35], SNAP_FLAGS);                         // #155
  SWC_FIELD(engineInhibit, SNAP_FLAGS);                             // #35
  SWC_FIELD(alphaExceeded, SNAP_FLAGS);                             // #36
  // Read by PitchLimitStep and ShakerSpeed as well as by the warning; it decides whether the
  // minimum speed for the flap setting takes part in their results.
  SWC_FIELD(airborne1s, SNAP_FLAGS);                                // #34
  record.Member(reserve.pulses[1]);                                 // #29
  record.Member(reserve.lags[1]);                                   // #205
  // Works in series with minReferenceRate, which comes much later in the sequence. Both states are
  // needed, or the minimum reference speed would move after a restore with no change of input.
  record.Member(minReferenceLag);                                   // #70
  // The second of two timers in a chain: leaveGroundTimer feeds it, and its output is airborne.
  // Restoring just one would mix delays from two different moments.
  record.Member(airborneOffTimer);                                  // #107
  // One of three separate lags on the same angle of attack, beside loadAlphaLag and
  // shakerAlphaLag. Each has its own state, so none can stand in for another.
  record.Member(pitchAlphaLag);                                     // #39
  record.Member(loadFactorLimit);                                   // #40
  record.Member(reserve.lags[2]);                                   // #176
  // SensedAlpha sets the time constant to 5 before each update, so a constant found in a snapshot
  // does not last. ShakerSpeed does the same to shakerAlphaLag with 10.
  record.Member(pitchRateLag);                                      // #37
  record.Member(thrustSpeedLimit);                                  // #38
  record.Member(reserve.lags[3]);                                   // #187
  // First stage of the margin speed; marginRate follows it. Together they hold the smoothed value
  // of 1.1 times the shaker speed.
  record.Member(marginLag);                                         // #47
  record.Member(reserve.limits[0]);                                 // #48
  record.Member(reserve.timers[0]);                                 // #128
  record.Member(shakerAlphaLag);                                    // #49
  record.Member(reserve.limits[1]);                                 // #50
  // Holds a delay that may be partly elapsed. Starting it again would hold back the low-speed
  // warning and the speed floor for an aircraft already in flight.
  record.Member(airborne1sTimer);                                   // #105
  record.Member(climbTimer);                                        // #126
  record.Member(reserve.lags[4]);                                   // #160
  record.Member(reserve.lags[5]);                                   // #161
  record.Member(reserve.faders[0]);                                 // #157
  record.Member(reserve.timers[1]);                                 // #211
  record.Member(reserve.timers[2]);                                 // #210
  record.Member(reserve.lags[6]);                                   // #217
  record.Member(reserve.rateLimits[0]);                             // #218
  record.Member(reserve.timers[3]);                                 // #214
  record.Member(reserve.timers[4]);                                 // #212
  // Counts towards clearing minSpeedLatch with the flaps up, while climbTimer works towards
  // setting it, so both belong to the same moment as the latch.
  record.Member(flapsUpTimer);                                      // #125
  record.Member(reserve.timers[5]);                                 // #168
  // Filters the longitudinal acceleration for the load factor, and normalLag the normal one.
  // LoadFactorAndAirborne resets either to 0 when its input is the no-data marker.
  record.Member(longitudinalLag);                                   // #43
  record.Member(reserve.limits[2]);                                 // #44
  record.Member(normalLag);                                         // #45
  record.Member(reserve.limits[3]);                                 // #46
  record.Member(reserve.limits[4]);                                 // #67
  record.Member(reserve.limits[5]);                                 // #177
  record.Member(loadAlphaLag);                                      // #41
  record.Member(reserve.limits[6]);                                 // #42
  record.Member(reserve.lags[7]);                                   // #162
  record.Member(reserve.integrators[0]);                            // #164
  record.Member(reserve.timers[6]);                                 // #208
  record.Member(marginRate);                                        // #98
  record.Member(reserve.limits[7]);                                 // #65
  record.Member(reserve.limits[8]);                                 // #64
  record.Member(reserve.timers[7]);                                 // #169
  record.Member(reserve.timers[8]);                                 // #170
  record.Member(reserve.lags[8]);                                   // #159
  record.Member(reserve.limits[9]);                                 // #163
  record.Member(flapHoldTimer);                                     // #108
  record.Member(reserve.limits[10]);                                // #71
  record.Member(reserve.pulses[2]);                                 // #28
  record.Member(reserve.limits[11]);                                // #68
  record.Member(reserve.timers[9]);                                 // #138
  record.Member(reserve.limits[12]);                                // #201
  record.Member(reserve.lags[9]);                                   // #188
  record.Member(reserve.limits[13]);                                // #51
  record.Member(reserve.rateLimits[1]);                             // #195
  record.Member(minReferenceRate);                                  // #194
  record.Member(reserve.lags[10]);                                  // #181
  // With flaps extended, ReferenceSpeed only updates this limiter, so a half-finished ramp from
  // the clean speed to the flap speed survives only here. With flaps up it is reset on each call.
  record.Member(referenceRate);                                     // #180
  record.Member(reserve.timers[10]);                                // #152
  record.Member(shakerSpeedLag);                                    // #69
  // Goes with maxSpeed: if that field is restored as a marker, MaxSpeed resets this limiter to the
  // target and ignores the state read here.
  record.Member(maxSpeedRate);                                      // #99
  record.Member(leaveGroundTimer);                                  // #106
  record.Member(reserve.lags[11]);                                  // #174
  record.Member(reserve.timers[11]);                                // #151
  record.Member(reserve.limits[14]);                                // #66
  record.Member(reserve.lags[12]);                                  // #175
  SWC_FIELD(reserve.doubles[0], SNAP_DOUBLE);                       // #223
  SWC_FIELD(variantB, SNAP_DOUBLE);                                 // #222
  // Present only from version 7 on. For an earlier snapshot the line is skipped and the field
  // keeps what it holds; transferring it anyway would take the bytes of the next value and
  // displace the rest.
  if (SnapVersion > 6) SWC_FIELD(reserve.doubles[1], SNAP_DOUBLE);  // #220
  if (SnapVersion > 6) SWC_FIELD(reserve.doubles[2], SNAP_DOUBLE);  // #204
  // Serves as the lever arm in SensedAlpha, where it scales the pitch-rate correction of the vane
  // angle.
  SWC_FIELD(variantA, SNAP_DOUBLE);                                 // #221
  // Has its own threshold: a version 5 snapshot contains this double but not the two above, and a
  // version 3 snapshot contains none of the three.
  if (SnapVersion > 3) SWC_FIELD(reserve.doubles[3], SNAP_DOUBLE);  // #27
  SWC_FIELD(reserve.doubleBlock[0], SNAP_DOUBLE);                   // #224
  SWC_FIELD(reserve.floats[0], SNAP_FLOAT);                         // #97
  SWC_FIELD(reserve.floats[1], SNAP_FLOAT);                         // #149
  SWC_FIELD(reserve.floats[2], SNAP_FLOAT);                         // #133
  SWC_FIELD(reserve.floats[3], SNAP_FLOAT);                         // #119
  SWC_FIELD(reserve.floats[4], SNAP_FLOAT);                         // #142
  SWC_FIELD(reserve.floats[5], SNAP_FLOAT);                         // #101
  SWC_FIELD(reserve.floats[6], SNAP_FLOAT);                         // #90
  SWC_FIELD(reserve.floats[7], SNAP_FLOAT);                         // #167
  SWC_FIELD(reserve.floats[8], SNAP_FLOAT);                         // #91
  SWC_FIELD(reserve.floats[9], SNAP_FLOAT);                         // #124
  // The 18 speed limits are scattered from here to near the end, each index from 0 to 17 once. For
  // each of them the number at the line end is the index plus 6, as 17 and 23 here, which helps to
  // check that none is lost.
  SWC_FIELD(speedLimits[17], SNAP_FLOAT);                           // #23
  SWC_FIELD(reserve.floats[10], SNAP_FLOAT);                        // #141
  SWC_FIELD(speedLimits[13], SNAP_FLOAT);                           // #19
  SWC_FIELD(reserve.floats[11], SNAP_FLOAT);                        // #102
  SWC_FIELD(speedLimits[16], SNAP_FLOAT);                           // #22
  SWC_FIELD(speedLimits[12], SNAP_FLOAT);                           // #18
  SWC_FIELD(speedLimits[11], SNAP_FLOAT);                           // #17
  SWC_FIELD(reserve.floats[12], SNAP_FLOAT);                        // #79
  SWC_FIELD(variantC, SNAP_FLOAT);                                  // #76
  // MinSpeedReference compares the lever with this. With the lever at 5, a restored 0 would look
  // like flap extension and clear minSpeedLatch.
  SWC_FIELD(prevFlapLever, SNAP_FLOAT);                             // #75
  SWC_FIELD(minManeuverSpeed, SNAP_FLOAT);                          // #74
  SWC_FIELD(reserve.floats[13], SNAP_FLOAT);                        // #132
  SWC_FIELD(reserve.floats[14], SNAP_FLOAT);                        // #114
  SWC_FIELD(reserve.floats[15], SNAP_FLOAT);                        // #89
  SWC_FIELD(reserve.floats[16], SNAP_FLOAT);                        // #189
  // WarningCore computes this, while PitchLimitStep and ShakerSpeed use it; a step that runs ahead
  // of WarningCore works with the restored angle.
  SWC_FIELD(shakerAlpha, SNAP_FLOAT);                               // #55
  // Its marker state carries meaning: -999 or -888 tells MinSpeedReference to restart both
  // filters, and another value tells it to continue them.
  SWC_FIELD(minSpeedReference, SNAP_FLOAT);                         // #62
  SWC_FIELD(maxSpeed, SNAP_FLOAT);                                  // #58
  SWC_FIELD(marginSpeed, SNAP_FLOAT);                               // #57
  SWC_FIELD(referenceSpeed, SNAP_FLOAT);                            // #59
  SWC_FIELD(minSpeedBase, SNAP_FLOAT);                              // #60
  // May be -888 on the ground. LoadFactorAndAirborne tests for the markers before it multiplies,
  // so they must come back exactly and not rounded or replaced.
  SWC_FIELD(shakerSpeed, SNAP_FLOAT);                               // #61
  SWC_FIELD(reserve.floats[17], SNAP_FLOAT);                        // #112
  SWC_FIELD(pitchLimit, SNAP_FLOAT);                                // #63
  // Divides the shaker speed, under a square root, in the manoeuvre and minimum reference speeds,
  // so it has to match the shaker speed saved with it.
  SWC_FIELD(loadFactor, SNAP_FLOAT);                                // #56
  SWC_FIELD(reserve.floats[18], SNAP_FLOAT);                        // #113
  SWC_FIELD(reserve.floats[19], SNAP_FLOAT);                        // #178
  SWC_FIELD(reserve.floats[20], SNAP_FLOAT);                        // #83
  SWC_FIELD(speedLimits[9], SNAP_FLOAT);                            // #15
  SWC_FIELD(reserve.floats[21], SNAP_FLOAT);                        // #209
  SWC_FIELD(speedLimits[4], SNAP_FLOAT);                            // #10
  SWC_FIELD(speedLimits[2], SNAP_FLOAT);                            // #8
  SWC_FIELD(speedLimits[10], SNAP_FLOAT);                           // #16
  SWC_FIELD(reserve.floats[22], SNAP_FLOAT);                        // #198
  SWC_FIELD(reserve.floats[23], SNAP_FLOAT);                        // #77
  SWC_FIELD(reserve.floats[24], SNAP_FLOAT);                        // #96
  SWC_FIELD(reserve.floats[25], SNAP_FLOAT);                        // #206
  SWC_FIELD(reserve.floats[26], SNAP_FLOAT);                        // #165
  // WarningCore subtracts the shaker angle from this; if it runs ahead of SensedAlpha, the first
  // warning decision after a restore rests on the saved angle.
  SWC_FIELD(sensedAlpha, SNAP_FLOAT);                               // #24
  SWC_FIELD(thrustCoefficient, SNAP_FLOAT);                         // #53
  SWC_FIELD(reserve.floats[27], SNAP_FLOAT);                        // #81
  SWC_FIELD(reserve.floats[28], SNAP_FLOAT);                        // #87
  SWC_FIELD(reserve.floats[29], SNAP_FLOAT);                        // #85
  SWC_FIELD(reserve.floats[30], SNAP_FLOAT);                        // #94
  SWC_FIELD(reserve.floats[31], SNAP_FLOAT);                        // #93
  SWC_FIELD(reserve.floats[32], SNAP_FLOAT);                        // #82
  SWC_FIELD(reserve.floatPairs[0], SNAP_FLOAT);                     // #31
  SWC_FIELD(reserve.floatPairs[1], SNAP_FLOAT);                     // #30
  SWC_FIELD(reserve.floats[33], SNAP_FLOAT);                        // #166
  // Already the product of the table value and thrustCoefficient. WarningCore subtracts it as it
  // stands, so restoring the coefficient alone would not be enough.
  SWC_FIELD(thrustTerm, SNAP_FLOAT);                                // #54
  SWC_FIELD(reserve.floats[34], SNAP_FLOAT);                        // #92
  SWC_FIELD(reserve.floats[35], SNAP_FLOAT);                        // #100
  SWC_FIELD(reserve.floats[36], SNAP_FLOAT);                        // #182
  SWC_FIELD(reserve.floats[37], SNAP_FLOAT);                        // #183
  SWC_FIELD(reserve.floats[38], SNAP_FLOAT);                        // #95
  SWC_FIELD(fmcSpeed, SNAP_FLOAT);                                  // #72
  SWC_FIELD(reserve.floats[39], SNAP_FLOAT);                        // #103
  SWC_FIELD(reserve.floats[40], SNAP_FLOAT);                        // #78
  SWC_FIELD(reserve.floats[41], SNAP_FLOAT);                        // #202
  SWC_FIELD(reserve.floats[42], SNAP_FLOAT);                        // #203
  SWC_FIELD(reserve.floats[43], SNAP_FLOAT);                        // #185
  SWC_FIELD(reserve.floats[44], SNAP_FLOAT);                        // #86
  SWC_FIELD(reserve.floats[45], SNAP_FLOAT);                        // #199
  SWC_FIELD(reserve.floats[46], SNAP_FLOAT);                        // #200
  SWC_FIELD(reserve.floats[47], SNAP_FLOAT);                        // #216
  SWC_FIELD(reserve.floats[48], SNAP_FLOAT);                        // #193
  SWC_FIELD(reserve.floats[49], SNAP_FLOAT);                        // #197
  SWC_FIELD(reserve.floats[50], SNAP_FLOAT);                        // #179
  SWC_FIELD(reserve.floats[51], SNAP_FLOAT);                        // #184
  SWC_FIELD(reserve.floats[52], SNAP_FLOAT);                        // #186
  SWC_FIELD(reserve.floats[53], SNAP_FLOAT);                        // #191
  SWC_FIELD(reserve.floats[54], SNAP_FLOAT);                        // #190
  SWC_FIELD(speedLimits[15], SNAP_FLOAT);                           // #21
  SWC_FIELD(stallAlphaBase, SNAP_FLOAT);                            // #52
  SWC_FIELD(speedLimits[5], SNAP_FLOAT);                            // #11
  SWC_FIELD(speedLimits[8], SNAP_FLOAT);                            // #14
  SWC_FIELD(speedLimits[3], SNAP_FLOAT);                            // #9
  SWC_FIELD(speedLimits[1], SNAP_FLOAT);                            // #7
  SWC_FIELD(speedLimits[0], SNAP_FLOAT);                            // #6
  SWC_FIELD(reserve.floats[55], SNAP_FLOAT);                        // #196
  SWC_FIELD(speedLimits[14], SNAP_FLOAT);                           // #20
  SWC_FIELD(speedLimits[6], SNAP_FLOAT);                            // #12
  SWC_FIELD(speedLimits[7], SNAP_FLOAT);                            // #13
  SWC_FIELD(reserve.floats[56], SNAP_FLOAT);                        // #80
  SWC_FIELD(reserve.floats[57], SNAP_FLOAT);                        // #158
  SWC_FIELD(reserve.floats[58], SNAP_FLOAT);                        // #88
  // From here the kind changes to 32-bit integers, and the entries named as blocks, five and pairs
  // again move whole in one line each.
  SWC_FIELD(reserve.ints[0], SNAP_INT32);                           // #233
  SWC_FIELD(reserve.intFive[0], SNAP_INT32);                        // #232
  SWC_FIELD(reserve.ints[1], SNAP_INT32);                           // #229
  SWC_FIELD(reserve.intBlockA[0], SNAP_INT32);                      // #228
  SWC_FIELD(reserve.intBlockB[0], SNAP_INT32);                      // #231
  SWC_FIELD(reserve.intPairs[0], SNAP_INT32);                       // #230
  // Texts close the record as fixed-size byte fields. The two text sizes alternate near the end,
  // so the sequence of these lines matters as much as that of the numbers.
  SWC_FIELD(reserve.texts34[0], SNAP_BYTES);                        // #234
  SWC_FIELD(reserve.texts34[1], SNAP_BYTES);                        // #236
  SWC_FIELD(reserve.texts34[2], SNAP_BYTES);                        // #235
  SWC_FIELD(reserve.texts34[3], SNAP_BYTES);                        // #242
  SWC_FIELD(reserve.texts34[4], SNAP_BYTES);                        // #240
  SWC_FIELD(reserve.texts34[5], SNAP_BYTES);                        // #241
  SWC_FIELD(reserve.texts51[0], SNAP_BYTES);                        // #244
  SWC_FIELD(reserve.texts34[6], SNAP_BYTES);                        // #243
  SWC_FIELD(reserve.texts51[1], SNAP_BYTES);                        // #239
  SWC_FIELD(reserve.texts34[7], SNAP_BYTES);                        // #237
  // Must remain the last call: whether a restore met a value that is no number is known only once
  // each field has been read. Its result is passed on to the caller.
  return record.Finish();
}
