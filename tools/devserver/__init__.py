"""Vantor's development server; see README.md."""
