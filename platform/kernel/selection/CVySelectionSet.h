#pragma once
class CVySelectionSet;
