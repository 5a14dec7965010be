/*
 * Declares the jockey pay formula and the draw of a management style.
 */
#pragma once

int ComputeJockeySalary(double renown, double experience);
// From 1 to 4.
int DrawManagementStyle();
