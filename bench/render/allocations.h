// Counts global operator new calls, to show which loops allocate.
#pragma once

long long allocationCount();
