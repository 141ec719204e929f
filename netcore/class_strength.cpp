/*
 * Writes values as text records of class strengths and rebuilds values from such records, walking
 * variables and table columns in step. Writing ends each record with "$" and then turns a run's
 * last one into "&"; reading stays on a variable at "$" and moves on at any other separator. Both
 * directions find the next column through next_column, so they agree on which classes a record
 * refers to.
 */
#include "netcore/class_strength.h"

#include <cmath>

#include "platform/number_stream.h"
#include "platform/textfile.h"
#include "platform/words.h"

int usable_class_count(const ClassTables& t, long column) {
    if (column < 0 || column >= class_columns) return 0;
    int n = t.class_number[column];
    if (n < 0) return 0;
    return n > max_classes ? max_classes : n;
}

// For limits 0 and 10, v = 2.5 gives z = 2 x (5 - 2.5) / 10 = 0.5 and a strength of about 0.866; v
// = 5 gives z = 0 and strength 1.
float class_membership(float v, float lo, float hi) {
    double width = static_cast<double>(hi) - lo;
    if (width == 0.0) return 1.0f;
    double z = 2.0 * ((static_cast<double>(hi) + lo) / 2.0 - v) / width;
    // A value at an end can round just past it; acos takes nothing beyond ±1.
    if (z > 1.0) z = 1.0;
    if (z < -1.0) z = -1.0;
    return static_cast<float>(std::sin(std::acos(z)));
}

void write_strength_record(std::FILE* f, int cls, float strength, int decimals) {
    platform::text_printf(f, "%d\n%.*f\n$\n", cls, decimals, static_cast<double>(strength));
}

void end_strength_run(std::FILE* f) {
    // The "&" line is as long as the "$" line it covers, so the file position ends where it was
    // and the next run follows directly.
    std::fseek(f, -3, SEEK_CUR);
    platform::text_printf(f, "&\n");
}

int read_strength_record(std::FILE* f, StrengthRecord& r) {
    if (!platform::read_integer(f, r.cls)) return 0;
    if (!scan_real(f, r.strength)) return 1;
    // Only the first character counts; the rest of the word is passed over.
    char separator[2];
    if (!platform::read_word(f, separator, sizeof separator)) return 2;
    r.separator = separator[0];
    return 3;
}

namespace {

// The column of the variable after the one using `kh`.
long next_column(long kh, const ClassTables& t) { return t.extend == 1 ? kh : kh + 1; }

}  // namespace

void fuzzification_out(std::FILE* f, const float* values, int count, const ClassTables& t) {
    long kh = t.n_extended;
    for (int k = 0; k != count; ++k) {
        bool written = false;
        // A column outside the tables gives 0 classes, so the limits below are never indexed with
        // it.
        int classes = usable_class_count(t, kh);
        for (int j = 0; j != classes; ++j) {
            float lo = t.class_min[j][kh];
            float hi = t.class_max[j][kh];
            if (lo <= values[k] && values[k] <= hi) {
                float believe = class_membership(values[k], lo, hi);
                write_strength_record(f, j, believe, 6);
                written = true;
            }
        }
        // With no record written, the step back would land in the previous variable's run.
        if (written) end_strength_run(f);
        kh = next_column(kh, t);
    }
}

void defuzzification_in(std::FILE* f, float* values, int count, const ClassTables& t) {
    long kh = t.n_extended;
    float believe_tmp = 0;
    float x_tmp = 0;
    bool conflict = false;
    for (int k = 0; k != count;) {
        StrengthRecord r;
        if (read_strength_record(f, r) != 3) return;
        float believe = r.strength;
        // Checked before the tables are indexed. A rejected record still has its separator obeyed
        // below, which keeps the runs in step with the variables.
        bool in_tables = r.cls >= 0 && r.cls < max_classes && kh >= 0 && kh < class_columns;
        // Strengths outside 0..1 come from no writer and could make the blend's
        // weights sum to 0; such a record counts as one of strength 0.
        if (!in_tables || !(believe > 0.0f && believe <= 1.0f)) believe = 0.0f;
        if (believe != 0.0f) {
            double mid = (static_cast<double>(t.class_max[r.cls][kh]) + t.class_min[r.cls][kh]) / 2.0;
            values[k] = static_cast<float>(mid);
            // Mid-point 2 at strength 0.8, then "$", leaves x_tmp = 2 and believe_tmp = (0 + 0.8)
            // / 2 = 0.4. Mid-point 4 at 0.6 then gives (4 x 0.6 + 2 x 0.4) / (0.6 + 0.4) = 3.2.
            if (conflict)
                values[k] = static_cast<float>(
                    (static_cast<double>(values[k]) * believe + static_cast<double>(x_tmp) * believe_tmp) /
                    (static_cast<double>(believe) + believe_tmp));
        }
        if (r.separator == '$') {
            if (believe != 0.0f) {
                conflict = true;
                x_tmp = values[k];
                believe_tmp = static_cast<float>((static_cast<double>(believe_tmp) + believe) / 2.0);
            }
            continue;
        }
        // The blend must start afresh, or the next variable would mix with this one.
        x_tmp = 0;
        believe_tmp = 0;
        conflict = false;
        ++k;
        kh = next_column(kh, t);
    }
}
