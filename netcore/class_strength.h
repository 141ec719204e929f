// Class-strength files: fuzzy values as text. For each variable in turn a run
// of records (class number, strength, separator), the separator "$" when the
// next record belongs to the same variable and "&" after its last record. A
// variable without records leaves nothing, so later runs shift forward.
//
// The conversions work on any value vector and any side's class tables, so
// that MOLTRAVE and the table editors share the layout with KORVALE.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>


// The class tables' sizes: classes per class column, and class columns.
constexpr int max_classes = 10;
constexpr int class_columns = 100;

// One side's class tables (inputs or outputs) and its column rule: variable k
// uses column n_extended + k, or n_extended for every k when extend is 1.
struct ClassTables {
    const int16_t* class_number;             // classes of each column [class_columns]
    const float (*class_min)[class_columns]; // [max_classes][class_columns]
    const float (*class_max)[class_columns];
    int16_t n_extended;                      // column of variable 0
    int16_t extend;                          // 1: one column for every variable
};

// The classes a column really has: its count limited to 0..max_classes, and 0
// for a column outside the tables (a loaded file can name any column).
int usable_class_count(const ClassTables& t, long column);

// The half-circle membership sin(acos(z)) of v in [lo, hi], z = 2((hi+lo)/2 - v)/(hi-lo),
// for v inside the class. A class whose limits are equal holds only its
// mid-point, with strength 1.
float class_membership(float v, float lo, float hi);

// Writes one record "%d\n<strength>\n$\n", the strength with `decimals` decimals
// (6 for "%f", 4 for the table editors). The file must be opened in binary
// mode: the text is written with CR LF line ends.
void write_strength_record(std::FILE* f, int cls, float strength, int decimals);
// Ends the run just written: steps back over its last "$" line (three bytes,
// "$" CR LF) and writes "&" in its place. Call only after a record of the run.
void end_strength_run(std::FILE* f);

// One record as read: the class number, the strength and the separator word's
// first character. Returns how many of the three were read, in that order: 3
// for a whole record, less where the file ends or holds garbage.
struct StrengthRecord {
    long cls;
    float strength;
    char separator;
};
int read_strength_record(std::FILE* f, StrengthRecord& r);

// Writes values[0..count-1] as class strengths: for each value every class of
// its column that holds it (ends included), in ascending class order.
void fuzzification_out(std::FILE* f, const float* values, int count, const ClassTables& t);

// Reads count variables of class strengths into values: one record gives its
// class's mid-point; further records of the same variable are blended with a
// running strength halved at each "$". A record that carries no membership
// (strength 0, outside 0..1, a class or column outside the tables) changes
// nothing. Reading stops where the file ends or holds garbage; the variables
// not reached keep their values.
void defuzzification_in(std::FILE* f, float* values, int count, const ClassTables& t);
