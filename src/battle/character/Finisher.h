#pragma once
// Finding the finishing animation a character plays.

#include "foundation/defs/AnimUsing.h"

/// The record "Win {number}" of `table`. A number without a record falls back to finisher 0, and
/// `number` is set to 0 then. nullptr when there is neither (or no table).
const MyAnim* FinisherRecord(const AnimUsing* table, int& number);
