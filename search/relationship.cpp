#include "search/relationship.h"

#include "core/text_output.h"

// Placeholder: relationship charts are not built yet, and a cast fails.
int cast_relationship() {
    report_not_available("The relationship chart (/r, /y)");
    return 0;
}
