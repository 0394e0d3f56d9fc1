#pragma once

class QLineEdit;

namespace tarvonel::shell {

// The least width of `field` at which `calls` calls of seven characters, split by
// spaces, show whole with the cursor after them: seven of the widest capitals per
// call (an average character is far narrower than a capital or a digit), the
// field's own text margins and its frame as its style draws it.
int CallFieldWidth(const QLineEdit& field, int calls = 1);

}  // namespace tarvonel::shell
